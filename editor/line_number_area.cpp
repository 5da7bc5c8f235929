#include "editor/line_number_area.h"

#include "editor/rich_editor_view.h"

#include <QEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

namespace {

constexpr int kPadding = 4; // each side of the numbers

int digitsOf(int count)
{
    int digits = 1;
    for (; count >= 10; count /= 10)
        ++digits;
    return digits;
}

const QColor kNumber{128, 128, 128};

} // namespace

LineNumberArea::LineNumberArea(CRichEditorView* editor) : QWidget(editor), m_editor(editor)
{
    setAutoFillBackground(false);
    connect(editor, &QPlainTextEdit::blockCountChanged, this, [this] { updateMargin(); });
    connect(editor, &QPlainTextEdit::updateRequest, this, &LineNumberArea::follow);
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        // Only a change of the caret's line changes what the gutter shows.
        const int line = m_editor->textCursor().blockNumber();
        if (line != m_caretLine) {
            m_caretLine = line;
            update();
        }
    });
    editor->installEventFilter(this);
    updateMargin();
}

int LineNumberArea::areaWidth() const
{
    if (!m_shown)
        return 0;
    const QFontMetrics metrics(m_editor->font());
    return 2 * kPadding + digitsOf(std::max(m_editor->blockCount(), m_expectedLines)) * metrics.horizontalAdvance(QLatin1Char('9'));
}

void LineNumberArea::expectLines(int count)
{
    m_expectedLines = count;
    updateMargin();
}

void LineNumberArea::setShown(bool shown)
{
    m_shown = shown;
    setVisible(shown);
    m_digits = -1;
    updateMargin();
}

void LineNumberArea::updateMargin()
{
    const int digits = m_shown ? digitsOf(std::max(m_editor->blockCount(), m_expectedLines)) : 0;
    if (digits == m_digits)
        return;
    m_digits = digits;
    m_editor->setViewportMargins(areaWidth(), 0, 0, 0);
    place();
}

void LineNumberArea::place()
{
    const QRect contents = m_editor->contentsRect();
    setGeometry(contents.left(), contents.top(), areaWidth(), contents.height());
}

void LineNumberArea::follow(const QRect& rect, int dy)
{
    if (!m_shown)
        return;
    if (dy != 0)
        scroll(0, dy);
    else if (!numbersStayAt(rect))
        update(0, rect.y(), width(), rect.height());
}

bool LineNumberArea::numbersStayAt(const QRect& rect) const
{
    // A keystroke within the caret's line and the caret's blink ask for that
    // line alone; its number and every other stay where they were painted.
    // (A change of the caret's line repaints the gutter on its own.)
    if (m_editor->blockCount() != m_paintedCount || m_editor->firstVisibleBlock().blockNumber() != m_paintedTop)
        return false;
    // The block's geometry, not the caret's rectangle: placing the caret
    // measures the line up to it, which on a very long line costs more than
    // the paint this saves.
    const QTextBlock block = m_editor->textCursor().block();
    const QRectF line = m_editor->lineGeometry(block);
    return rect.top() >= int(line.top()) - 1 && rect.bottom() <= int(line.bottom()) + 1;
}

bool LineNumberArea::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_editor) {
        if (e->type() == QEvent::Resize) {
            place();
        } else if (e->type() == QEvent::FontChange) {
            m_numbers.clear();
            m_digits = -1; // the same digits, another width
            updateMargin();
            update();
        }
    }
    return QWidget::eventFilter(watched, e);
}

const QStaticText& LineNumberArea::numberText(int number)
{
    if (m_numbers.size() > 4096) // a few screens' worth after a long scroll
        m_numbers.clear();
    auto [it, added] = m_numbers.try_emplace(number);
    if (added) {
        it->second.setText(QString::number(number));
        it->second.setTextFormat(Qt::PlainText);
        it->second.prepare(QTransform(), m_editor->font());
    }
    return it->second;
}

void LineNumberArea::paintEvent(QPaintEvent* e)
{
    QPainter painter(this);
    painter.fillRect(e->rect(), QColor(244, 244, 244));
    painter.setFont(m_editor->font());
    const int caretLine = m_editor->textCursor().blockNumber();
    const QFontMetrics metrics(m_editor->font());
    const int right = width() - kPadding;

    QTextBlock block = m_editor->firstVisibleBlock();
    m_paintedTop = block.blockNumber();
    m_paintedCount = m_editor->blockCount();
    qreal top = m_editor->lineGeometry(block).top();
    const int bottom = e->rect().bottom();
    while (block.isValid() && top <= bottom) {
        const qreal height = m_editor->blockBoundingRect(block).height();
        if (block.isVisible() && top + height >= e->rect().top()) {
            // On the baseline of the line's text, which has the same font.
            const QTextLine first = block.layout()->lineAt(0);
            const qreal baseline = top + (first.isValid() ? first.y() + first.ascent() : metrics.ascent());
            const int line = block.blockNumber();
            const QStaticText& number = numberText(line + 1);
            painter.setPen(line == caretLine ? QColor(Qt::black) : kNumber);
            // A static text is placed by its top left corner.
            painter.drawStaticText(QPointF(right - number.size().width(), baseline - metrics.ascent()), number);
        }
        top += height;
        block = block.next();
    }
}

bool CRichEditorView::lineNumbersShown() const
{
    return m_lineNumbers->isShown();
}

void CRichEditorView::setLineNumbersShown(bool shown)
{
    m_lineNumbers->setShown(shown);
}
