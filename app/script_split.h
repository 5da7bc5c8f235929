#pragma once
// A second view of the window's script beside the first, in the script's
// pane: both show the one buffer, each with its own caret and scroll.
// Unsplit closes the view that does not have the keyboard; when that is
// the first view, it takes the second's caret and scroll before the second
// goes, so the window keeps the view that was being worked in.
#include <QObject>
#include <QPointer>
#include <functional>

class CRichEditorView;
class QSplitter;

class ScriptSplit : public QObject {
    Q_OBJECT
public:
    // `make` creates a view of the first view's buffer, wired as the
    // first is; the split goes where the first view stands in `side`.
    ScriptSplit(CRichEditorView& first, QSplitter& side, std::function<CRichEditorView*()> make,
                QObject* parent = nullptr);
    ~ScriptSplit() override;

    bool isSplit() const;
    CRichEditorView* second() const;
    // Shows the second view with the first one's caret and scroll, and gives
    // it the keyboard.
    void split();
    void unsplit();

Q_SIGNALS:
    void viewsChanged();

private:
    CRichEditorView& m_first;
    QSplitter& m_side;
    std::function<CRichEditorView*()> m_make;
    QPointer<QSplitter> m_views;
    QPointer<CRichEditorView> m_second;
};
