#pragma once
// The popup of names that complete the word at the caret: an "@" word for
// items and NPCs, a double-quoted word for pages. It opens as the word is
// typed, narrows with each character and puts the chosen name in place of
// the word. It never takes the keyboard: the keys stay with the script and
// with the input method composing there, and the view hands the popup the
// few it answers.
#include "editor/name_completion.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class CRichEditorView;
class NameRangeModel;
class QAbstractItemView;
class QKeyEvent;
class QListView;
struct LineColouring;

class CompletionPopup : public QObject {
    Q_OBJECT
public:
    // A line's colours, at least of the tokens that reach into `column`.
    using LineColours = std::function<LineColouring(int line, int column)>;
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
    // The input method changed what it shows, or committed it.
    void composed(bool committed);

    bool isOpen() const;
    QAbstractItemView* list() const;
    // The names listed, top to bottom.
    QStringList listed() const;
    QString current() const; // the highlighted name, or empty

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Word {
        int line;
        int anchor; // the "@" or the opening quote, in control positions
        bool page;
    };
    std::optional<Word> wordAtCaret(bool explicitly) const;
    bool open(bool explicitly);
    void narrow(bool justAsked = false);
    void place();
    void close();
    void choose(const Word& word, const QString& name);
    void chooseCurrent();
    void clicked(const QModelIndex& index);
    void moveCurrent(int rows);
    QString composing() const; // the input method's text at the caret
    const NameIndex& indexFor(bool page);

    CRichEditorView& m_view;
    LineColours m_lineColours;
    GameNames* m_names = nullptr;
    QListView* m_list;
    QPointer<QWidget> m_followed; // the window the popup moves with while open
    NameRangeModel* m_model;
    std::unique_ptr<NameIndex> m_atNames;
    std::unique_ptr<NameIndex> m_pageNames;
    std::optional<Word> m_word; // while open
    std::u16string m_typed, m_composing; // what the list shows names for
    bool m_explicit = false;
    bool m_enabled = true;
    quint64 m_generation = 0; // of the names; an index built for older ones is dropped
    int m_dismissedAnchor = -1; // Escape closed the popup of the word there
};
