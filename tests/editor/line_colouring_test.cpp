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
    for (const std::u16string& word : keywords) {
        SCOPED_TRACE(show(word));
        const int length = int(word.size());
        EXPECT_EQ(colorizer.ColourLine(word, false).spans,
                  (std::vector<ColouredSpan>{{0, length, TokenClass::Keyword}}));
        std::u16string longer = word + u"_";
        EXPECT_EQ(colorizer.ColourLine(longer, false).spans,
                  (std::vector<ColouredSpan>{{0, length + 1, TokenClass::Plain}}));
    }
    // And nothing else: the words of other C-like languages, and these in
    // another letter case, are plain.
    const std::u16string others[] = {
        u"void", u"switch", u"do", u"default", u"struct", u"double", u"const", u"static", u"goto", u"true",
        u"Return", u"IF", u"Int", u"eventhandler", u"telposlist", u"CLASS", u"Parameter", u"params",
    };
    for (const std::u16string& word : others) {
        SCOPED_TRACE(show(word));
        EXPECT_EQ(colorizer.ColourLine(word, false).spans,
                  (std::vector<ColouredSpan>{{0, int(word.size()), TokenClass::Plain}}));
    }
}

// Recolouring after an edit keeps the tokens away from it; whatever it
// keeps, the result must be that of colouring the new text whole.
void expectSameAsWhole(const CSyntaxColorizer& colorizer, std::u16string_view before, const LineColouring& old,
                       std::u16string_view after, bool startsInComment)
{
    const LineColouring whole = colorizer.ColourLine(after, startsInComment);
    const LineColouring again = colorizer.RecolourLine(before, old, after, startsInComment);
    ASSERT_EQ(again.spans.size(), whole.spans.size()) << show(after);
    for (std::size_t i = 0; i < whole.spans.size(); ++i) {
        const ColouredSpan& w = whole.spans[i];
        const ColouredSpan& g = again.spans[i];
        ASSERT_EQ(g, w) << "span " << i << ": " << describe(after, g.start, g.end, g.tokenClass) << " instead of "
                        << describe(after, w.start, w.end, w.tokenClass);
    }
    EXPECT_EQ(again.endsInComment, whole.endsInComment) << show(after);
}

TEST_F(LineColouringTest, RecolouringAnEditedLineEqualsColouringItWhole)
{
    const std::u16string piece
        = u"if (talker.level > 10 && x == 3) { say(talker, \"a \\\"b\\\" c\", @sword, @small_potion, 'q'); } "
          u"/* note */ n = 12.5; [tag x] string s = \"shop.htm\"; ";
    std::u16string line;
    for (int i = 0; i < 40; ++i)
        line += piece;
    const std::size_t middle = line.size() / 2;

    // Where: the first `anchor` from the middle on, at its "|"; "^" and "$"
    // are the line's ends.
    struct Edit {
        const char* what;
        std::u16string anchor;
        int removed;
        std::u16string inserted;
    };
    const std::vector<Edit> edits = {
        {"a quote opens a string up to the next one", u"|talker,", 0, u"\""},
        {"an apostrophe opens a character string", u"|talker,", 0, u"'"},
        {"the closing quote of a string goes", u" c|\"", 1, u""},
        {"a backslash before a closing quote", u" c|\"", 0, u"\\"},
        {"a backslash in a string goes", u"\"a |\\\"", 1, u""},
        {"a line comment takes the rest", u"|n = 12", 0, u"//"},
        {"a block comment opens", u"|n = 12", 0, u"/*"},
        {"a block comment closes early", u"/* no|te", 0, u"*/"},
        {"an opening comment mark goes", u"|/* note", 2, u""},
        {"a closing comment mark goes", u"note |*/", 2, u""},
        {"a half of a closing mark goes", u"note *|/", 1, u""},
        {"a name is completed", u"@swor|d", 0, u"d"},
        {"a name becomes known", u"@sword|,", 1, u""},
        {"an @ alone", u"|talker.level", 0, u"@"},
        {"digits into a number", u"1|2.5", 0, u"99"},
        {"a full stop joins two numbers", u"10| &&", 1, u".5"},
        {"a character in the middle of a keyword", u"i|f (", 0, u"x"},
        {"a keyword is made", u"x |== 3", 0, u"if "},
        {"a space splits a word", u"tal|ker.level", 0, u" "},
        {"a space that joined two words goes", u"string| s", 1, u""},
        {"a paste of several tokens", u"|n = 12", 0, u"int y = \"p\" + @sword; /* c */ 4"},
        {"a paste over several tokens", u"|(talker.level", 20, u"[a] 'b' 7"},
        {"a closing bracket typed into a bracket token", u"[ta|g x]", 0, u"]"},
        {"a page name is made", u"\"shop|.htm\"", 0, u".htm\" \"shop"},
        {"typed at the line start", u"^", 0, u"x"},
        {"deleted at the line start", u"^", 3, u""},
        {"a comment mark at the line start", u"^", 0, u"*/"},
        {"typed at the line end", u"$", 0, u"@sword"},
        {"an unclosed string at the line end", u"$", 0, u"\"x"},
        {"a comment opened at the line end", u"$", 0, u"/*"},
        {"a line comment at the line end", u"$", 0, u"// x"},
        {"the last character goes", u"$", -1, u""},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        std::size_t at = 0;
        int removed = e.removed;
        if (e.anchor == u"$") {
            at = line.size() - (removed < 0 ? 1 : 0);
            removed = std::abs(removed);
        } else if (e.anchor != u"^") {
            const std::size_t bar = e.anchor.find(u'|');
            std::u16string plain = e.anchor;
            plain.erase(bar, 1);
            const std::size_t found = line.find(plain, middle);
            ASSERT_NE(found, std::u16string::npos) << show(e.anchor);
            at = found + bar;
        }
        std::u16string after = line;
        after.replace(at, std::size_t(removed), e.inserted);
        for (bool inComment : {false, true}) {
            expectSameAsWhole(colorizer, line, colorizer.ColourLine(line, inComment), after, inComment);
            // Taken back: the old colouring is that of the edited line.
            expectSameAsWhole(colorizer, after, colorizer.ColourLine(after, inComment), line, inComment);
        }
    }
}

TEST_F(LineColouringTest, RecolouringAfterEveryOneCharacterEdit)
{
    const std::u16string line = u"a \"b\\\"c\" /* d */ @sword 'e' // f";
    const std::u16string typed = u"\"'\\/*@ 1a.[]";
    for (bool inComment : {false, true}) {
        const LineColouring old = colorizer.ColourLine(line, inComment);
        for (std::size_t at = 0; at <= line.size(); ++at) {
            for (char16_t c : typed) {
                std::u16string after = line;
                after.insert(at, 1, c);
                expectSameAsWhole(colorizer, line, old, after, inComment);
            }
            if (at < line.size()) {
                std::u16string after = line;
                after.erase(at, 1);
                expectSameAsWhole(colorizer, line, old, after, inComment);
            }
            if (HasFailure())
                return;
        }
    }
}

TEST_F(LineColouringTest, RecolouringLooksKeptNamesUpAgain)
{
    // Coloured before the names were loaded, coloured again after.
    const std::u16string line = u"give @sword and \"shop.htm\" to @Guard; x";
    const LineColouring old = CSyntaxColorizer().ColourLine(line, false);
    std::u16string after = line;
    after.back() = u'y';
    expectSameAsWhole(colorizer, line, old, after, false);
    EXPECT_EQ(colorizer.RecolourLine(line, old, after, false).spans[2].tokenClass, TokenClass::ItemName);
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

// A long line coloured by stretches gives each stretch the tokens colouring
// it whole gives there, wherever the stretch is, whatever was read before,
// and after an edit of the line.
TEST_F(LineColouringTest, AStretchOfALongLineHasTheTokensOfTheWholeLineThere)
{
    auto repeated = [](std::u16string_view piece, std::size_t length) {
        std::u16string line;
        while (line.size() < length)
            line += piece;
        line.resize(length);
        return line;
    };
    const std::size_t length = 60000;
    const struct {
        const char* what;
        std::u16string line;
    } lines[] = {
        {"words", repeated(u"if (x == 12) return @sword; ", length)},
        {"only quotes", std::u16string(length, u'"')},
        {"only apostrophes", std::u16string(length + 1, u'\'')},
        {"only backslashes", std::u16string(length, u'\\')},
        {"comments and strings", repeated(u"a /* b */ \"c // d\" /*/ e ", length)},
        {"a line comment half way", repeated(u"int a; ", length / 2) + u"// " + repeated(u"x ", length / 2)},
        {"a comment opened half way", repeated(u"int a; ", length / 2) + u"/* " + repeated(u"x ", length / 2)},
        {"one token", std::u16string(length, u'a')},
    };
    // Stretches as the caret comes to them: forwards, back, far and near.
    const int stretches[][2] = {{0, 100}, {30000, 30010}, {20000, 36000}, {5, 6}, {59990, 60001}, {44444, 44445}};
    for (const auto& l : lines) {
        for (bool inComment : {false, true}) {
            SCOPED_TRACE(std::string(l.what) + (inComment ? ", in a comment" : ""));
            std::u16string text = l.line;
            for (int edit = 0; edit < 2; ++edit) {
                const LineColouring whole = colorizer.ColourLine(text, inComment);
                for (const auto& [from, to] : stretches) {
                    std::vector<ColouredSpan> want;
                    std::copy_if(whole.spans.begin(), whole.spans.end(), std::back_inserter(want),
                                 [&](const ColouredSpan& span) { return span.end > from && span.start < to; });
                    const LineColouring stretch = colorizer.ColourAround(text, inComment, from, to);
                    ASSERT_EQ(stretch.spans, want) << "[" << from << ", " << to << ")";
                }
                // An edit in the middle: what was read before it still holds.
                text.insert(text.size() / 2, u"\"/* x");
            }
        }
    }
}

} // namespace
