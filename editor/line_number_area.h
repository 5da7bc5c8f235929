#pragma once
// The gutter left of the script: each line's number, the caret's in black,
// as wide as the largest number needs.
#include <QStaticText>
#include <QWidget>
#include <unordered_map>

class CRichEditorView;

class LineNumberArea : public QWidget {
    Q_OBJECT
public:
    explicit LineNumberArea(CRichEditorView* editor);

    // The width the numbers of the editor's lines need; 0 while hidden.
    int areaWidth() const;
    QSize sizeHint() const override { return {areaWidth(), 0}; }

    // Shows or hides the gutter and gives the text its room.
    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    // Room for this many lines already, for a text still coming in: widening
    // the gutter lays out every line again. 0: as many as there are.
    void expectLines(int count);

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void updateMargin();
    void place();
    void follow(const QRect& rect, int dy);
    bool numbersStayAt(const QRect& rect) const;
    const QStaticText& numberText(int number);

    CRichEditorView* m_editor;
    bool m_shown = true;
    int m_digits = 0;
    int m_caretLine = -1;
    // What the last paint showed: the numbers stand still while neither moves.
    int m_paintedTop = -1;
    int m_paintedCount = -1;
    // Laid out once: the strip beside a typed line is painted again on
    // every keystroke, and shaping its number each time costs more than
    // the rest of the paint.
    std::unordered_map<int, QStaticText> m_numbers;
    int m_expectedLines = 0;
};
