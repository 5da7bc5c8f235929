#include "editor/colorizer.h"

#include "support/show_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {


const char* nameOf(TokenClass c)
{
    switch (c) {
    case TokenClass::Keyword: return "Keyword";
    case TokenClass::ItemName: return "ItemName";
    case TokenClass::NpcName: return "NpcName";
    case TokenClass::HtmlName: return "HtmlName";
    case TokenClass::String: return "String";
    case TokenClass::Number: return "Number";
    case TokenClass::Plain: return "Plain";
    case TokenClass::Comment: return "Comment";
    }
    return "?";
}

// "Keyword [0,2) if": the part of the line a span covers, and how far it runs past.
std::string describe(std::u16string_view line, int start, int end, TokenClass c)
{
    const int length = int(line.size());
    std::string out = std::string(nameOf(c)) + " [" + std::to_string(start) + "," + std::to_string(end) + ") ";
    if (start >= 0 && start <= end && start <= length)
        out += show(line.substr(std::size_t(start), std::size_t(std::min(end, length) - start)));
    if (end > length)
        out += " +" + std::to_string(end - length);
    return out;
}

// One expected span: the text it covers, starting where the previous one ended,
// and how many positions it runs on past that text.
struct Want {
    std::u16string text;
    TokenClass tokenClass;
    int beyond = 0;
};

struct ColourCase {
    const char* what;
    std::u16string line;
    bool startsInComment;
    std::vector<Want> spans;
    bool endsInComment;
};

constexpr TokenClass K = TokenClass::Keyword;
constexpr TokenClass I = TokenClass::ItemName;
constexpr TokenClass N = TokenClass::NpcName;
constexpr TokenClass H = TokenClass::HtmlName;
constexpr TokenClass S = TokenClass::String;
constexpr TokenClass D = TokenClass::Number;
constexpr TokenClass P = TokenClass::Plain;
constexpr TokenClass C = TokenClass::Comment;

// Spans start at 0, follow each other without gap or overlap and reach the end
// of the line; only the last may run past it, by at most two.
void checkCoverage(std::u16string_view line, bool startsInComment, const LineColouring& colouring)
{
    const int length = int(line.size());
    const auto& spans = colouring.spans;
    if (spans.empty()) {
        EXPECT_EQ(length, 0) << show(line);
        EXPECT_FALSE(startsInComment) << "a line inside a comment needs a Comment span";
        EXPECT_FALSE(colouring.endsInComment);
        return;
    }
    int pos = 0;
    for (const ColouredSpan& s : spans) {
        EXPECT_EQ(s.start, pos) << describe(line, s.start, s.end, s.tokenClass) << " in " << show(line);
        EXPECT_LT(s.start, s.end) << describe(line, s.start, s.end, s.tokenClass) << " in " << show(line);
        if (&s != &spans.back()) {
            EXPECT_LE(s.end, length) << describe(line, s.start, s.end, s.tokenClass) << " in " << show(line);
        }
        pos = s.end;
    }
    EXPECT_GE(pos, length) << show(line);
    EXPECT_LE(pos, length + 2) << show(line);
    const ColouredSpan& last = spans.back();
    EXPECT_EQ(colouring.endsInComment, last.tokenClass == TokenClass::Comment && last.end > length)
        << describe(line, last.start, last.end, last.tokenClass) << " in " << show(line);
}

class LineColouringTest : public ::testing::Test {
protected:
    LineColouringTest() { colorizer.SetNameSets(items, npcs, pages); }

    const WordSet items{u"@sword", u"@a'b", u"@Twin"};
    const WordSet npcs{u"@Guard", u"@Twin"};
    const WordSet pages{u"\"shop.htm\""};
    CSyntaxColorizer colorizer;
};

TEST_F(LineColouringTest, ColoursLines)
{
    const std::vector<ColourCase> cases = {
        {"keywords match case and the whole token",
         u"if If Int RETURN int2 int", false,
         {{u"if", K}, {u" ", P}, {u"If", P}, {u" ", P}, {u"Int", P}, {u" ", P}, {u"RETURN", P}, {u" ", P},
          {u"int2", P}, {u" ", P}, {u"int", K}},
         false},
        {"numbers",
         u"x=3.14.15; 12ab -5", false,
         {{u"x", P}, {u"=", P}, {u"3.14.15", D}, {u";", P}, {u" ", P}, {u"12", D}, {u"ab", P}, {u" ", P},
          {u"-", P}, {u"5", D}},
         false},
        {"strings, closed or not",
         u"say \"hi\" 'yo' \"open", false,
         {{u"say", P}, {u" ", P}, {u"\"hi\"", S}, {u" ", P}, {u"'yo'", S}, {u" ", P}, {u"\"open", S}},
         false},
        {"a string cut by a final backslash runs one past",
         u"x '\\", false,
         {{u"x", P}, {u" ", P}, {u"'\\", S, 1}},
         false},
        {"// inside a string is no comment",
         u"\"a // b\" + 1", false,
         {{u"\"a // b\"", S}, {u" ", P}, {u"+", P}, {u" ", P}, {u"1", D}},
         false},
        {"/* inside a string opens nothing",
         u"'/*' x", false,
         {{u"'/*'", S}, {u" ", P}, {u"x", P}},
         false},
        {"a line comment stops before the break",
         u"a // b /* c", false,
         {{u"a", P}, {u" ", P}, {u"// b /* c", C}},
         false},
        {"a line comment alone", u"//", false, {{u"//", C}}, false},
        {"item names match exactly",
         u"@sword @swords @Sword @a'b @a", false,
         {{u"@sword", I}, {u" ", P}, {u"@swords", P}, {u" ", P}, {u"@Sword", P}, {u" ", P}, {u"@a'b", I},
          {u" ", P}, {u"@a", P}},
         false},
        {"NPC names match exactly",
         u"@Guard @guard @Guard2", false,
         {{u"@Guard", N}, {u" ", P}, {u"@guard", P}, {u" ", P}, {u"@Guard2", P}},
         false},
        {"item names come before NPC names", u"@Twin", false, {{u"@Twin", I}}, false},
        {"HTML names only in double quotes",
         u"\"shop.htm\" 'shop.htm' \"shop.html\" shop.htm", false,
         {{u"\"shop.htm\"", H}, {u" ", P}, {u"'shop.htm'", S}, {u" ", P}, {u"\"shop.html\"", S}, {u" ", P},
          {u"shop", P}, {u".", P}, {u"htm", P}},
         false},
        {"brackets are plain, whatever they hold",
         u"[if \"x\"] [3", false,
         {{u"[if \"x\"]", P}, {u" ", P}, {u"[3", P}},
         false},
        {"/*/ is a complete comment",
         u"a /*/ b", false,
         {{u"a", P}, {u" ", P}, {u"/*/", C}, {u" ", P}, {u"b", P}},
         false},
        {"an empty comment between words",
         u"x/**/y", false,
         {{u"x", P}, {u"/**/", C}, {u"y", P}},
         false},
        {"two comments on one line",
         u"/* a */if/* b */", false,
         {{u"/* a */", C}, {u"if", K}, {u"/* b */", C}},
         false},
        {"an unclosed comment takes the break and the next line's first character",
         u"x /* y", false,
         {{u"x", P}, {u" ", P}, {u"/* y", C, 2}},
         true},
        {"an opener at the very end", u"x/*", false, {{u"x", P}, {u"/*", C, 2}}, true},
        {"*/ outside a comment is punctuation",
         u"a */ b", false,
         {{u"a", P}, {u" ", P}, {u"*", P}, {u"/", P}, {u" ", P}, {u"b", P}},
         false},
        {"inside a comment without a close", u"still /* here", true, {{u"still /* here", C, 1}}, true},
        {"inside a comment, a lone star at the end", u"a *", true, {{u"a *", C, 1}}, true},
        {"a comment closes",
         u"end */ if", true,
         {{u"end */", C}, {u" ", P}, {u"if", K}},
         false},
        {"a comment closes and opens again",
         u"*/ x /* y", true,
         {{u"*/", C}, {u" ", P}, {u"x", P}, {u" ", P}, {u"/* y", C, 2}},
         true},
        {"// inside a block comment changes nothing",
         u"// /* still */ x", true,
         {{u"// /* still */", C}, {u" ", P}, {u"x", P}},
         false},
        {"a comment closes right before a line comment",
         u"*///x", true,
         {{u"*/", C}, {u"//x", C}},
         false},
        {"inside a comment, /*/ closes it", u"/*/ a", true, {{u"/*/", C}, {u" ", P}, {u"a", P}}, false},
        {"an empty line inside a comment", u"", true, {{u"", C, 1}}, true},
        {"an empty line", u"", false, {}, false},
        {"white space only", u" \t ", false, {{u" \t ", P}}, false},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> want;
        std::u16string covered;
        int pos = 0;
        for (const Want& w : c.spans) {
            const int end = pos + int(w.text.size()) + w.beyond;
            want.push_back(describe(c.line, pos, end, w.tokenClass));
            covered += w.text;
            pos = end;
        }
        ASSERT_EQ(show(covered), show(c.line)) << "the row's spans do not spell its line";

        const LineColouring got = colorizer.ColourLine(c.line, c.startsInComment);
        std::vector<std::string> have;
        for (const ColouredSpan& s : got.spans)
            have.push_back(describe(c.line, s.start, s.end, s.tokenClass));
        EXPECT_EQ(have, want);
        EXPECT_EQ(got.endsInComment, c.endsInComment);
        checkCoverage(c.line, c.startsInComment, got);
    }
}

TEST_F(LineColouringTest, EveryKeyword)
{
    const std::u16string keywords[] = {
        u"parameter", u"property", u"handler", u"int", u"float", u"string", u"TelPosList",
        u"BuySellList", u"return", u"if", u"else", u"while", u"for", u"break", u"continue",
        u"class", u"EventHandler", u"select", u"case",
    };
    EXPECT_EQ(colorizer.Keywords(), WordSet(std::begin(keywords), std::end(keywords)));
    for (const std::u16string& word : keywords) {
        SCOPED_TRACE(show(word));
        const int length = int(word.size());
        EXPECT_EQ(colorizer.ColourLine(word, false).spans,
                  (std::vector<ColouredSpan>{{0, length, TokenClass::Keyword}}));
        std::u16string longer = word + u"_";
        EXPECT_EQ(colorizer.ColourLine(longer, false).spans,
                  (std::vector<ColouredSpan>{{0, length + 1, TokenClass::Plain}}));
    }
}

TEST_F(LineColouringTest, GeneratedLinesAreCovered)
{
    const std::u16string alphabet = u"\"'\\[]//**@_.a09 \t\x01\uD55C\xD800";
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> lengthOf(0, 24);
    for (int n = 0; n < 20000; ++n) {
        std::u16string line(std::size_t(lengthOf(rng)), u' ');
        for (char16_t& c : line)
            c = alphabet[pick(rng)];
        for (bool inComment : {false, true}) {
            checkCoverage(line, inComment, colorizer.ColourLine(line, inComment));
            if (HasFailure())
                return;
        }
    }
}

} // namespace
