#pragma once
// What a paint of the editor shows of the colours: the lines on screen whose
// layout, as Qt draws it, lacks a colour their tokens call for (black text
// where a keyword, a string, a number or a comment stands). Called after a
// paint, when every line on screen is laid out.
#include "editor/colorizer.h"
#include "editor/colour_table.h"
#include "editor/rich_editor_view.h"
#include "document/colour_layer.h"

#include <QTextBlock>
#include <QTextLayout>
#include <cstdlib>

inline Colour shownForeground(const QTextLayout& layout, int offset)
{
    Colour shown = kBlack;
    for (const QTextLayout::FormatRange& range : layout.formats()) {
        if (range.start <= offset && offset < range.start + range.length && range.format.hasProperty(QTextFormat::ForegroundBrush)) {
            const QColor c = range.format.foreground().color();
            shown = rgb(unsigned(c.red()), unsigned(c.green()), unsigned(c.blue()));
        }
    }
    return shown;
}

// The view's colouring knows no game names here: only keywords, strings,
// numbers and comments are looked for.
inline int uncolouredLinesShown(const CRichEditorView& view)
{
    const CSyntaxColorizer colorizer;
    const int caretLine = view.textCursor().blockNumber();
    int uncoloured = 0;
    for (int line = view.FirstVisibleLine(), last = view.LastVisibleLine(); line <= last; ++line) {
        const QTextBlock block = view.document()->findBlockByNumber(line);
        const std::u16string text = view.GetLineText(line);
        const int length = int(text.size());
        // A long line shows its colours around the caret only.
        const int centre = line == caretLine ? view.textCursor().positionInBlock() : 0;
        const LineColouring expected = colorizer.ColourLine(text, view.IsInBlockComment(line));
        for (const ColouredSpan& span : expected.spans) {
            const Colour want = coloursOf(span.tokenClass).foreground;
            if (want == kBlack || span.start >= length)
                continue;
            if (length > ColourLayer::kLongLine && std::abs(span.start - centre) > ColourLayer::kShownAround / 2)
                continue;
            if (shownForeground(*block.layout(), span.start) != want) {
                ++uncoloured;
                break;
            }
        }
    }
    return uncoloured;
}
