#pragma once
// A pane that takes a loaded text without showing it, so that a refused
// file leaves the editor's text where it is.
#include "platform/document_pane.h"

class HeldText : public DocumentPane {
public:
    void setLoadedText(QString text) override { held = std::move(text); }
    int lineCount() const override
    {
        int lines = 1;
        for (qsizetype i = 0; i < held.size(); ++i) {
            const QChar c = held.at(i);
            if (c == u'\r' && i + 1 < held.size() && held.at(i + 1) == u'\n')
                continue; // CR LF is one break
            if (c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029))
                ++lines;
        }
        return lines;
    }
    bool windowTextChunks(const std::function<bool(std::u16string_view)>&) const override { return true; }
    void OnInitialUpdate() override {}

    QString held;
};
