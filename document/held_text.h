#pragma once
// A pane that takes a loaded text without showing it, so that a refused
// file leaves the editor's text where it is.
#include "platform/document_pane.h"

class HeldText : public DocumentPane {
public:
    void setLoadedText(LoadedText loaded) override { held = std::move(loaded); }
    bool windowTextChunks(const std::function<bool(std::u16string_view)>&) const override { return true; }
    void OnInitialUpdate() override {}

    LoadedText held;
};
