#include "editor/typing_aids.h"

#include "platform/wide_ctype.h"

#include <algorithm>

namespace typing_aids {
namespace {

std::u16string tabs(int count)
{
    return std::u16string(std::size_t(std::max(count, 0)), u'\t');
}

bool opensIndent(char16_t c)
{
    return c == u'{' || c == u'(' || c == u'[';
}

// The caret's line gets the leading tabs of another line: the whole line when
// it is blank, where the caret ends up after them.
LineEdit wholeLineBecomes(int line, std::u16string_view text, std::u16string replacement)
{
    const int caret = int(replacement.size());
    return {line, 0, int(text.size()), std::move(replacement), caret};
}

bool isBracket(char16_t c)
{
    return std::u16string_view(u"(){}[]").find(c) != std::u16string_view::npos;
}

} // namespace

int leadingTabs(std::u16string_view line)
{
    const std::size_t end = line.find_first_not_of(u'\t');
    return int(end == std::u16string_view::npos ? line.size() : end);
}

bool isBlank(std::u16string_view line)
{
    return std::all_of(line.begin(), line.end(), wide_ctype::isSpace);
}

char16_t lastCodeChar(std::u16string_view line)
{
    const std::u16string_view code = codePart(line);
    const std::size_t last = code.find_last_not_of(u"\t\n\r ");
    return last == std::u16string_view::npos ? 0 : code[last];
}

int findOpeningLine(const LineSource& lines, int fromLine, char16_t close, char16_t open)
{
    int depth = 0; // carries over from line to line
    for (int n = fromLine - 1; n >= 0; --n) {
        const std::u16string text = lines(n);
        const std::u16string_view code = codePart(text);
        for (std::size_t i = code.size(); i-- > 0;) {
            const char16_t c = code[i];
            if (close != 0 && c == close)
                ++depth;
            if (c == open) {
                if (depth == 0)
                    return n;
                --depth;
            }
        }
    }
    return -1;
}

bool endsInsideQuote(std::u16string_view line)
{
    enum { Outside, InApostrophes, InDoubleQuotes } q = Outside;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char16_t c = line[i];
        if (q != InApostrophes && c == u'"')
            q = q == Outside ? InDoubleQuotes : Outside;
        if (q != InDoubleQuotes && c == u'\'')
            q = q == Outside ? InApostrophes : Outside;
        if (q != Outside && c == u'\\')
            ++i; // the escaped character
    }
    return q != Outside;
}

bool LineEdit::changes(std::u16string_view lineText) const
{
    return lineText.substr(std::size_t(from), std::size_t(to - from)) != text;
}

std::optional<std::vector<LineEdit>> indentLines(const LineSource& lines, int firstLine, int lastLine, bool outdent)
{
    if (firstLine >= lastLine)
        return std::nullopt;
    std::vector<LineEdit> edits;
    // The line holding the selection's end keeps its indentation.
    for (int line = lastLine - 1; line >= firstLine; --line) {
        if (!outdent)
            edits.push_back({line, 0, 0, u"\t"});
        else if (lines(line).starts_with(u'\t'))
            edits.push_back({line, 0, 1, u""});
    }
    return edits;
}

std::optional<int> newLineTabs(std::u16string_view lineText, Caret caret)
{
    if (caret.selection || (caret.line == 0 && caret.column == 0))
        return std::nullopt;
    // After the break the line holds only what stood before the caret.
    const std::u16string_view before = lineText.substr(0, std::size_t(std::clamp(caret.column, 0, int(lineText.size()))));
    return leadingTabs(before) + (opensIndent(lastCodeChar(before)) ? 1 : 0);
}

std::optional<LineEdit> openingBraceEdit(const LineSource& lines, const OpeningFinder& openingLine, Caret caret)
{
    if (caret.selection)
        return std::nullopt;
    const std::u16string text = lines(caret.line);
    if (!isBlank(text))
        return std::nullopt;
    const int afterBlock = openingLine(caret.line, 0, u'}');
    const int enclosing = openingLine(caret.line, u'}', u'{');
    if (afterBlock != -1 && afterBlock > enclosing)
        return wholeLineBecomes(caret.line, text, tabs(leadingTabs(lines(afterBlock))));
    if (enclosing >= 0)
        return wholeLineBecomes(caret.line, text, tabs(leadingTabs(lines(enclosing)) + 1));
    return wholeLineBecomes(caret.line, text, u"");
}

std::optional<LineEdit> closingBracketEdit(const LineSource& lines, const OpeningFinder& openingLine, Caret caret,
                                           char16_t bracket)
{
    char16_t open = 0;
    switch (bracket) {
    case u')': open = u'('; break;
    case u']': open = u'['; break;
    case u'}': open = u'{'; break;
    default: return std::nullopt;
    }
    if (caret.selection)
        return std::nullopt;
    const std::u16string text = lines(caret.line);
    if (!isBlank(text))
        return std::nullopt;
    const int opening = openingLine(caret.line, bracket, open);
    if (opening < 0)
        return std::nullopt;
    return wholeLineBecomes(caret.line, text, tabs(leadingTabs(lines(opening))));
}

std::optional<LineEdit> colonEdit(const LineSource& lines, const OpeningFinder& openingLine, Caret caret)
{
    if (caret.selection)
        return std::nullopt;
    const std::u16string text = lines(caret.line);
    if (caret.column < int(text.size()) || text.find(u"//") != std::u16string::npos || endsInsideQuote(text))
        return std::nullopt;
    const int lastColon = openingLine(caret.line, 0, u':');
    const int enclosing = openingLine(caret.line, u'}', u'{');
    const int model = std::max(lastColon, enclosing);
    if (model < 0)
        return std::nullopt;
    const int oldTabs = leadingTabs(text);
    std::u16string replacement = tabs(leadingTabs(lines(model)));
    const int newLength = int(text.size()) - oldTabs + int(replacement.size());
    return LineEdit{caret.line, 0, oldTabs, std::move(replacement), newLength};
}

Selection smartHome(std::u16string_view lineText, int lineStart, int start, int end, bool shift)
{
    const int home = lineStart + leadingTabs(lineText);
    if (shift)
        return {end, start == home ? lineStart : home};
    const int to = start == end && start == home ? lineStart : home;
    return {to, to};
}

std::optional<int> bracketAtCaret(std::u16string_view text, int caret)
{
    if (caret >= 0 && caret < int(text.size()) && isBracket(text[std::size_t(caret)]))
        return caret;
    if (caret > 0 && caret <= int(text.size()) && isBracket(text[std::size_t(caret - 1)]))
        return caret - 1;
    return std::nullopt;
}

BracketJump matchingBracket(std::u16string_view text, int start, int end)
{
    const int size = int(text.size());
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    int p = 0;
    if (start == end) {
        const std::optional<int> at = bracketAtCaret(text, start);
        if (!at)
            return {};
        p = *at;
    } else if (end - start == 1) {
        if (!isBracket(text[std::size_t(start)]))
            return {start, false};
        p = start;
    } else {
        return {};
    }

    const char16_t bracket = text[std::size_t(p)];
    const std::u16string_view pairs = u"(){}[]";
    const std::size_t index = pairs.find(bracket);
    const bool forward = index % 2 == 0;
    const char16_t target = pairs[forward ? index + 1 : index - 1];
    const int step = forward ? 1 : -1;
    // Strings and comments are not skipped, nor other kinds of bracket.
    int depth = 0;
    for (int q = p + step; q >= 0 && q < size; q += step) {
        const char16_t c = text[std::size_t(q)];
        if (c == bracket) {
            ++depth;
        } else if (c == target) {
            if (depth == 0)
                return {q, true};
            --depth;
        }
    }
    return {};
}

} // namespace typing_aids
