// The aids' decisions where the key table on the view does not reach: the
// quote scan, the scan for an opening line, what counts as blank and as code.
#include "editor/typing_aids.h"

#include <gtest/gtest.h>
#include <vector>

using namespace typing_aids;

namespace {

LineSource linesOf(std::vector<std::u16string> lines)
{
    return [lines = std::move(lines)](int n) { return lines.at(std::size_t(n)); };
}

std::string narrow(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? char(c) : '?';
    return out;
}

} // namespace

TEST(TypingAidsLogic, QuoteScanFollowsEscapesAndTheOtherQuote)
{
    const struct {
        std::u16string line;
        bool open;
    } cases[] = {
        {u"x = \"abc", true},
        {u"x = \"abc\"", false},
        {u"x = \"a\\\"b", true},     // an escaped quote does not close
        {u"x = \"a\\\\\"", false},   // an escaped backslash does not escape the quote
        {u"x = '\"'", false},        // a double quote inside apostrophes
        {u"x = \"it's\"", false},    // an apostrophe inside double quotes
        {u"x = '\\''", false},
        {u"x = \"abc\\", true},      // a backslash at the very end
        {u"a \\\" b", true},         // outside a literal a backslash escapes nothing
        {u"\"a\" 'b", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(endsInsideQuote(c.line), c.open) << narrow(c.line);
}

TEST(TypingAidsLogic, OpeningLineScanCarriesDepthAcrossLinesAndStopsAtComments)
{
    const LineSource lines = linesOf({
        u"a { b {",     // 0
        u"} // {",      // 1: the "{" after "//" is no code
        u"s = \"//\" {", // 2: "//" inside a string still ends the code part
        u"x",           // 3
    });
    EXPECT_EQ(findOpeningLine(lines, 4, u'}', u'{'), 0) << "line 1 closes the second brace of line 0";
    EXPECT_EQ(findOpeningLine(lines, 2, u'}', u'{'), 0);
    EXPECT_EQ(findOpeningLine(lines, 1, u'}', u'{'), 0) << "the line itself is not scanned";
    EXPECT_EQ(findOpeningLine(lines, 0, u'}', u'{'), -1);
    EXPECT_EQ(findOpeningLine(lines, 4, 0, u'}'), 1) << "no closing character: the nearest open";
    EXPECT_EQ(findOpeningLine(lines, 4, u')', u'('), -1);
    EXPECT_EQ(findOpeningLine(linesOf({u"{ } {", u""}), 1, u'}', u'{'), 0) << "an open brace after a closed pair";
    EXPECT_EQ(findOpeningLine(linesOf({u"{ }", u""}), 1, u'}', u'{'), -1);
}

TEST(TypingAidsLogic, BlankIsWhiteSpaceOfAnyKindButOnlyTabsIndent)
{
    EXPECT_TRUE(isBlank(u""));
    EXPECT_TRUE(isBlank(u" \t\f\v\r"));
    EXPECT_TRUE(isBlank(u"\u3000\t")); // ideographic space
    EXPECT_FALSE(isBlank(u"\t\tx"));
    EXPECT_EQ(leadingTabs(u"\t\t \tx"), 2);
    EXPECT_EQ(leadingTabs(u"\t\t"), 2);
    EXPECT_EQ(leadingTabs(u"    \tx"), 0);
}

TEST(TypingAidsLogic, LastCodeCharSkipsOnlyTabsBreaksAndSpaces)
{
    EXPECT_EQ(lastCodeChar(u"\tif (x) { \t\r"), u'{');
    EXPECT_EQ(lastCodeChar(u"f( // x"), u'(');
    EXPECT_EQ(lastCodeChar(u"{\u3000"), u'\u3000');
    EXPECT_EQ(lastCodeChar(u"// {"), 0);
    EXPECT_EQ(lastCodeChar(u""), 0);
}

TEST(TypingAidsLogic, EnterAtTheLineStartOrBeyondItsEnd)
{
    EXPECT_EQ(newLineTabs(u"\t\tx {", {1, 0, false}), 0) << "nothing stands before the caret";
    EXPECT_EQ(newLineTabs(u"\tx {", {0, 99, false}), 2) << "a column past the end is the end";
    EXPECT_EQ(newLineTabs(u"\tx {", {0, 0, false}), std::nullopt);
}

TEST(TypingAidsLogic, MatchingBracketAtTheEdgesOfTheText)
{
    EXPECT_EQ(matchingBracket(u"(a)", 3, 3).caret, 0) << "caret at the end, after the bracket";
    EXPECT_TRUE(matchingBracket(u"(a)", 3, 3).handled);
    EXPECT_FALSE(matchingBracket(u"(a", 0, 0).handled);
    EXPECT_EQ(matchingBracket(u"(a", 0, 0).caret, std::nullopt);
    EXPECT_FALSE(matchingBracket(u"", 0, 0).handled);
    EXPECT_EQ(matchingBracket(u"((()))", 1, 1).caret, 4);
    EXPECT_EQ(matchingBracket(u"((()))", 6, 6).caret, 0) << "before the caret when nothing follows";
}
