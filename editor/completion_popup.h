#pragma once
// The popup of names that complete the word at the caret: an "@" word for
// items and NPCs, a double-quoted word for pages. It opens as the word is
// typed, narrows with each character and puts the chosen name in place of
// the word.
#include "editor/name_completion.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class CRichEditorView;
class NameRangeModel;
class QAbstractItemView;
class QCompleter;
class QKeyEvent;
struct LineColouring;

class CompletionPopup : public QObject {
    Q_OBJECT
public:
    using LineColours = std::function<LineColouring(int line)>;
    CompletionPopup(CRichEditorView& view, LineColours lineColours);
    ~CompletionPopup() override;

    void setNames(GameNames* names) { m_names = names; invalidate(); }
    // The sets changed: the lists are built again when next asked for.
    void invalidate();
    // Off: nothing opens as the word is typed; Ctrl+Space still opens it.
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }

    // A key before the view's own handling; true when the popup took it.
    bool takeKey(QKeyEvent* e);
    // A character went in at the caret.
    void typed();

    bool isOpen() const;
    QCompleter* completer() const { return m_completer; }
    // The names listed, top to bottom.
    QStringList listed() const;
    QString current() const; // the highlighted name, or empty

private:
    struct Word {
        int line;
        int anchor; // the "@" or the opening quote, in control positions
        bool page;
    };
    std::optional<Word> wordAtCaret(bool explicitly) const;
    bool open(bool explicitly);
    void narrow();
    void close();
    void choose();
    void moveCurrent(int rows);
    const NameIndex& indexFor(bool page);
    QAbstractItemView* list() const;

    CRichEditorView& m_view;
    LineColours m_lineColours;
    GameNames* m_names = nullptr;
    QCompleter* m_completer;
    NameRangeModel* m_model;
    std::unique_ptr<NameIndex> m_atNames;
    std::unique_ptr<NameIndex> m_pageNames;
    std::optional<Word> m_word; // while open
    bool m_explicit = false;
    bool m_enabled = true;
    quint64 m_generation = 0; // of the names; an index built for older ones is dropped
    int m_dismissedAnchor = -1; // Escape closed the popup of the word there
};
