#pragma once
// The pane that holds the document's text. The document keeps no copy: it
// loads a file's text into this pane and saves what the pane holds.
#include <QString>

#include <functional>
#include <string_view>

// Where the reader was: the caret's line and column, the line at the top.
struct PanePlace {
    int caretLine = 0;
    int caretColumn = 0;
    int topLine = 0;
};

// A text as the editing control holds it (qtext::toControlText), with the
// lines it makes (qtext::lineCount): the loader has read the whole text once
// already and counted them, which a large text need not be read again for.
struct LoadedText {
    QString text;
    qsizetype lines = 1;
};

class DocumentPane {
public:
    // Replaces the whole text, as a step Undo cannot take back: CR LF, CR and
    // LF are line breaks alike, the caret goes to the start, every colour is
    // the default, and the lines on screen are coloured afresh.
    virtual void setLoadedText(LoadedText loaded) = 0;
    // The whole text with CR LF between lines, handed out piece by piece so
    // that a large text is written without a second copy of it; stops early
    // when `sink` returns false.
    virtual bool windowTextChunks(const std::function<bool(std::u16string_view)>& sink) const = 0;
    // A large text may still be coming in after setLoadedText; the pane is
    // read-only meanwhile. completeLoad takes the rest in at once.
    virtual bool isLoading() const { return false; }
    virtual void completeLoad() {}
    // The set-up every document that comes in gets.
    virtual void OnInitialUpdate() = 0;
    // Kept across a reload of the same file; a pane that shows nothing has none.
    virtual PanePlace place() const { return {}; }
    // As near as the text allows.
    virtual void setPlace(const PanePlace&) {}

protected:
    ~DocumentPane() = default;
};
