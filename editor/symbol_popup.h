#pragma once
// Go to Symbol: a popup over the editor listing every class, handler and
// property list of the script ("class", "class › handler", "class › list"),
// narrowed as the author types. Enter or a click on a row chooses it; Escape,
// or a click elsewhere, cancels, and whoever opened it puts things back.
#include <QFrame>
#include <vector>

class QLineEdit;
class QListView;
class SymbolRows;
struct ScriptSymbol;

class SymbolPopup : public QFrame {
    Q_OBJECT
public:
    // Shown over `editor`, whose window it belongs to.
    explicit SymbolPopup(QWidget* editor);
    ~SymbolPopup() override;

    // Lists `symbols` (in text order) with the filter empty, and takes the keyboard.
    void open(const std::vector<ScriptSymbol>& symbols);

    QLineEdit* filter() const { return m_filter; }
    QListView* list() const { return m_list; }

Q_SIGNALS:
    // The chosen symbol's name begins there.
    void chosen(int line, int column);
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void narrow(const QString& text);
    void choose(int row);
    void place();

    QWidget* m_editor;
    QLineEdit* m_filter;
    QListView* m_list;
    SymbolRows* m_rows;
    bool m_chosen = false;
};
