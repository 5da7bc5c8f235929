// The bracket shown beside the caret and its partner: the same partner
// Ctrl+] jumps to, found through the index whatever lies between.
#include "editor/bracket_match.h"
#include "editor/typing_aids.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::u16string>;

Lines split(std::u16string_view text)
{
    Lines lines(1);
    for (const char16_t c : text) {
        if (c == u'\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// Ctrl+]'s answer for the bracket at `at` of the whole text (lines joined
// by one break each): the partner's position, or -1.
int ctrlBracketPartner(std::u16string_view text, int at)
{
    const typing_aids::BracketJump jump = typing_aids::matchingBracket(text, at, at + 1);
    return jump.handled ? *jump.caret : -1;
}

// Every caret position of the text, against Ctrl+].
void expectLikeCtrlBracket(const BracketIndex& index, std::u16string_view text, const std::string& what)
{
    const Lines lines = split(text);
    const typing_aids::LineSource source = [&lines](int n) { return lines.at(std::size_t(n)); };
    std::vector<int> lineStart;
    int start = 0;
    for (const auto& l : lines) {
        lineStart.push_back(start);
        start += int(l.size()) + 1;
    }
    const auto isBracket = [](char16_t c) { return std::u16string_view(u"(){}[]").find(c) != std::u16string_view::npos; };
    for (int line = 0; line < int(lines.size()); ++line) {
        for (int column = 0; column <= int(lines[std::size_t(line)].size()); ++column) {
            const int caret = lineStart[std::size_t(line)] + column;
            // Ctrl+]'s choice: the bracket after the caret, else the one before.
            int at = -1;
            if (caret < int(text.size()) && isBracket(text[std::size_t(caret)]))
                at = caret;
            else if (column > 0 && isBracket(text[std::size_t(caret - 1)]))
                at = caret - 1;
            const auto match = bracket_match::atCaret(index, source, line, column);
            const std::string where = what + ": caret at line " + std::to_string(line) + ", column " + std::to_string(column);
            ASSERT_EQ(match.has_value(), at >= 0) << where;
            if (!match)
                continue;
            ASSERT_EQ(lineStart[std::size_t(match->bracket.line)] + match->bracket.column, at) << where;
            const int partner = ctrlBracketPartner(text, at);
            ASSERT_EQ(match->partner.has_value(), partner >= 0) << where;
            if (match->partner) {
                ASSERT_EQ(lineStart[std::size_t(match->partner->line)] + match->partner->column, partner) << where;
            }
            // And Ctrl+] pressed there goes to the partner shown.
            const typing_aids::BracketJump jump = typing_aids::matchingBracket(text, caret, caret);
            ASSERT_EQ(jump.handled, match->partner.has_value()) << where;
            if (jump.handled) {
                ASSERT_EQ(*jump.caret, partner) << where;
            }
        }
    }
}

BracketIndex indexOf(std::u16string_view text)
{
    BracketIndex index;
    index.rebuild(text);
    return index;
}

TEST(BracketMatch, PicksTheBracketAfterTheCaretFirstAsCtrlBracketDoes)
{
    const std::u16string text = u"f(a)(b)";
    const Lines lines = split(text);
    const typing_aids::LineSource source = [&lines](int n) { return lines.at(std::size_t(n)); };
    const BracketIndex index = indexOf(text);
    // Between ")" and "(": the "(" after the caret wins.
    const auto between = bracket_match::atCaret(index, source, 0, 4);
    ASSERT_TRUE(between);
    EXPECT_EQ(between->bracket, (bracket_match::Place{0, 4}));
    EXPECT_EQ(between->partner, (bracket_match::Place{0, 6}));
    EXPECT_EQ(typing_aids::matchingBracket(text, 4, 4).caret, 6) << "where Ctrl+] goes";
    // At the end, with only a bracket before the caret.
    const auto before = bracket_match::atCaret(index, source, 0, 7);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->bracket, (bracket_match::Place{0, 6}));
    EXPECT_EQ(before->partner, (bracket_match::Place{0, 4}));
    EXPECT_FALSE(bracket_match::atCaret(indexOf(u"ab"), [](int) { return std::u16string(u"ab"); }, 0, 1));
}

TEST(BracketMatch, FindsWhatCtrlBracketFinds)
{
    const struct {
        const char* name;
        std::u16string_view text;
    } rows[] = {
        {"nested on one line", u"(a(b)c)"},
        {"a block over lines", u"class A {\n\tif (x) {\n\t\ty = [1];\n\t}\n}"},
        {"brackets in a comment count", u"f(a, // )\n\tb)"},
        {"brackets in a string count", u"s = \"(\";\nt = ')';"},
        {"inside a block comment", u"/* { */\n{\n}"},
        {"unmatched open", u"{\n(\n)"},
        {"unmatched close", u"]\n[x]"},
        {"other kinds are not counted", u"( [ ) ]"},
        {"empty lines between", u"{\n\n\n\n}"},
    };
    for (const auto& row : rows)
        expectLikeCtrlBracket(indexOf(row.text), row.text, row.name);
}

TEST(BracketMatch, RandomTextsAgreeAlsoAfterEdits)
{
    std::mt19937 random(7);
    const std::u16string_view alphabet = u"(){}[]a\"'/ *\n\n";
    for (int round = 0; round < 200; ++round) {
        std::u16string text;
        const int length = int(random() % 60);
        for (int i = 0; i < length; ++i)
            text += alphabet[random() % alphabet.size()];
        expectLikeCtrlBracket(indexOf(text), text, "random text " + std::to_string(round));

        // The same index kept up line by line as an editor does: a line
        // inserted at the top and set, the rest moved down.
        BracketIndex kept = indexOf(text);
        const std::u16string added = u"x(y]";
        kept.replaceLines(0, 1, 2);
        const Lines lines = split(text);
        kept.setLine(0, added);
        kept.setLine(1, lines[0]);
        expectLikeCtrlBracket(kept, added + u"\n" + text, "edited text " + std::to_string(round));
    }
}

} // namespace
