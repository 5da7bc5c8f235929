#include "document/tokenizer.h"

#include "support/show_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {


// Marks a token whose end lies one past the line (a string cut by a final backslash).
constexpr std::string_view kPastEnd = "<+1>";

// The texts of the tokens from 0 to the end of the line.
std::vector<std::string> tokenTexts(std::u16string_view line)
{
    std::vector<std::string> out;
    const int length = int(line.size());
    int pos = 0;
    while (pos < length) {
        const Token t = GetNextToken(line, pos);
        if (t.empty() || t.start != pos) {
            out.push_back("<bad token at " + std::to_string(pos) + ">");
            break;
        }
        const int shownEnd = std::min(t.end, length - 1);
        std::string text = show(line.substr(std::size_t(t.start), std::size_t(shownEnd - t.start + 1)));
        if (t.end >= length)
            text += kPastEnd;
        out.push_back(text);
        pos = t.end + 1;
    }
    return out;
}

struct TokenCase {
    const char* what;
    std::u16string line;
    std::vector<std::string> tokens;
};

TEST(Tokenizer, SplitsLines)
{
    const std::vector<TokenCase> cases = {
        {"a statement",
         u"\tif (n == 10) return 'ok'; // done",
         {"\\u0009", "if", " ", "(", "n", " ", "=", "=", " ", "10", ")", " ", "return", " ", "'ok'", ";",
          " ", "//", " ", "done"}},
        {"a number takes every dot", u"x=3.14.15;", {"x", "=", "3.14.15", ";"}},
        {"a minus is no part of a number", u"-5", {"-", "5"}},
        {"a number stops at a letter", u"12ab", {"12", "ab"}},
        {"a word takes digits and underscores", u"n_2x+1", {"n_2x", "+", "1"}},
        {"a leading underscore stands alone", u"_if", {"_", "if"}},
        {"brackets", u"[if x] y", {"[if x]", " ", "y"}},
        {"brackets without a close take the rest", u"[if x", {"[if x"}},
        {"brackets do not nest", u"[a [b] c]", {"[a [b]", " ", "c", "]"}},
        {"brackets ignore quotes", u"[\"]\"", {"[\"]", "\""}},
        {"a name after @", u"@a_1'b+c", {"@a_1'b", "+", "c"}},
        {"@ alone", u"@ x", {"@", " ", "x"}},
        {"an escaped quote stays inside", u"\"a\\\"b\" c", {"\"a\\\"b\"", " ", "c"}},
        {"the other quote stays inside", u"'say \"hi\"' x", {"'say \"hi\"'", " ", "x"}},
        {"an escaped backslash does not escape the quote", u"'a\\\\' b", {"'a\\\\'", " ", "b"}},
        {"an unclosed string takes the rest", u"\"abc def", {"\"abc def"}},
        {"an unclosed string ending in an escaped quote", u"\"ab\\\"", {"\"ab\\\""}},
        {"a final lone backslash ends one past the line", u"x = 'ab\\", {"x", " ", "=", " ", "'ab\\<+1>"}},
        {"a quote and a backslash only", u"\"\\", {"\"\\<+1>"}},
        {"Hangul letters make a word", u"\uD55C\uAE00_1 x", {"\\uD55C\\uAE00_1", " ", "x"}},
        {"a lone surrogate runs to the next space", u"\xD800" u"ab c", {"\\uD800ab", " ", "c"}},
        {"a surrogate pair is no letter", u"a\U0001F600b c", {"a", "\\uD83D\\uDE00b", " ", "c"}},
        {"control characters run to the next space", u"\x01\x07x y", {"\\u0001\\u0007x", " ", "y"}},
        {"such a run ignores other white space", u"\x01\v\u3000x y", {"\\u0001\\u000B\\u3000x", " ", "y"}},
        {"DEL is no punctuation", u"~\x7F~ x", {"~", "\\u007F~", " ", "x"}},
        {"such a run stops at CR and LF", u"\x01\r\x02\n", {"\\u0001", "\\u000D", "\\u0002", "\\u000A"}},
        {"non-ASCII punctuation runs to the next space", u"\u00ABx\u00BB;", {"\\u00ABx\\u00BB;"}},
        {"any white space run is one token", u" \t\v\f\u3000x  ", {" \\u0009\\u000B\\u000C\\u3000", "x", "  "}},
        {"a slash alone", u"a/b/", {"a", "/", "b", "/"}},
        {"a line comment opener", u"//x", {"//", "x"}},
        {"three slashes", u"///", {"//", "/"}},
        {"a block comment opener and its close", u"/*x*/", {"/*", "x", "*", "/"}},
        {"ASCII punctuation stands alone", u"!#$%&()*+,-.:;<=>?\\]^`{|}~",
         {"!", "#", "$", "%", "&", "(", ")", "*", "+", ",", "-", ".", ":", ";", "<", "=", ">", "?", "\\",
          "]", "^", "`", "{", "|", "}", "~"}},
        {"an empty line", u"", {}},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tokenTexts(c.line), c.tokens);
    }
}

TEST(Tokenizer, EmptyTokenAtTheEnd)
{
    const std::u16string line = u"ab";
    EXPECT_TRUE(GetNextToken(line, 2).empty());
    EXPECT_TRUE(GetNextToken(line, 5).empty());
    EXPECT_TRUE(GetNextToken(u"", 0).empty());
}

// Tokens from 0 are contiguous and non-empty; none ends more than one past the
// line, and only a string can end past it at all.
void checkTokenChain(std::u16string_view line)
{
    const int length = int(line.size());
    int pos = 0;
    while (pos < length) {
        const Token t = GetNextToken(line, pos);
        ASSERT_FALSE(t.empty()) << "at " << pos << " in " << show(line);
        ASSERT_EQ(t.start, pos) << show(line);
        ASSERT_LE(t.end, length) << "at " << pos << " in " << show(line);
        if (t.end == length) {
            ASSERT_TRUE(line[std::size_t(pos)] == u'"' || line[std::size_t(pos)] == u'\'')
                << "at " << pos << " in " << show(line);
        }
        pos = t.end + 1;
    }
}

TEST(Tokenizer, TokensChainOverGeneratedLines)
{
    // Weighted towards the characters that have rules of their own.
    const std::u16string alphabet = u"\"\"''\\\\[]]//**@@__..aZ09  \t\r\n\x01\u3000\uD55C\u00AB"
                                    u"\xD800\xDC00\xDBFF\xDFFF";
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> lengthOf(0, 40);
    for (int n = 0; n < 20000; ++n) {
        std::u16string line(std::size_t(lengthOf(rng)), u' ');
        for (char16_t& c : line)
            c = alphabet[pick(rng)];
        checkTokenChain(line);
        if (testing::Test::HasFatalFailure())
            return;
    }

    std::u16string longLine(100000, u' ');
    for (char16_t& c : longLine)
        c = alphabet[pick(rng)];
    checkTokenChain(longLine);
}

TEST(Tokenizer, LongSingleTokens)
{
    // One token each over the whole line, the worst case for the scans.
    const std::u16string body(100000, u'a');
    for (const std::u16string& line : {u"[" + body, u"\"" + body + u"\\", u"\x01" + body, body}) {
        SCOPED_TRACE(show(line.substr(0, 2)));
        const Token t = GetNextToken(line, 0);
        EXPECT_EQ(t.start, 0);
        EXPECT_GE(t.end, int(line.size()) - 1);
        checkTokenChain(line);
    }
}

// Readers that skip the call for the tokens whose extent the first
// character fixes rely on LeadOf agreeing with GetNextToken, over every code unit.
TEST(Tokenizer, TheLeadOfEveryCodeUnitIsWhatTheTokenizerMakesOfIt)
{
    const auto end = [](char16_t c, std::u16string_view rest) {
        return GetNextToken(std::u16string(1, c) + std::u16string(rest), 0).end;
    };
    for (unsigned u = 0; u <= 0xFFFF; ++u) {
        const auto c = char16_t(u);
        const bool space = end(c, u" ") == 1 && end(c, u"a") == 0;
        bool alone = true;
        for (std::u16string_view after : {u"a", u"1", u"_", u"(", u"\"", u"/", u"*", u" "})
            alone = alone && end(c, after) == 0;
        ASSERT_EQ(LeadOf(c) == TokenLead::Space, space) << "U+" << std::hex << u;
        ASSERT_EQ(LeadOf(c) == TokenLead::Punctuation, alone && !space) << "U+" << std::hex << u;
    }
}

} // namespace
