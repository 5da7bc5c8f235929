// The kept per-line summaries answer the aids' upward scans exactly as the
// scan over the line texts does.
#include "document/bracket_index.h"
#include "editor/typing_aids.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::u16string>;

struct Query {
    char16_t close, open;
};
// Every question the aids ask.
const Query kQueries[] = {{0, u'}'}, {u'}', u'{'}, {0, u':'}, {u')', u'('}, {u']', u'['}};

// For each query and each line, the line the index names and the one the scan names.
void expectSameAnswers(const BracketIndex& index, const Lines& lines, const std::string& what)
{
    const typing_aids::LineSource source = [&lines](int n) { return lines.at(std::size_t(n)); };
    for (const Query& q : kQueries) {
        ASSERT_TRUE(BracketIndex::answers(q.close, q.open));
        for (int from = 0; from <= int(lines.size()); ++from)
            ASSERT_EQ(index.findOpeningLine(from, q.close, q.open),
                      typing_aids::findOpeningLine(source, from, q.close, q.open))
                << what << ": from line " << from << ", close " << char(q.close) << ", open " << char(q.open);
    }
}

std::u16string joined(const Lines& lines, std::u16string_view separator)
{
    std::u16string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? std::u16string(separator) : std::u16string()) + lines[i];
    return text;
}

} // namespace

TEST(BracketIndex, MatchesTheUpwardScan)
{
    const std::vector<Lines> texts = {
        {u"if (x) {", u"\ta;", u"}", u""},
        {u"{ } {", u""},                      // an open brace after a closed pair
        {u"{ }", u""},
        {u"foo(a, // (", u"\tb", u""},        // what follows "//" is no code
        {u"{//}", u"x", u""},
        {u"\"{\" '('", u""},                  // brackets in literals count
        {u")(", u"()", u"(()", u"", u"))"},
        {u"}}}{{{", u"{", u"}}", u"]", u"[[x]", u""},
        {u"case 1:", u"\tx = a ? b : c;", u"// a: b", u"default:", u""},
        {u"{", u"\t{", u"\t\t[(", u"\t}", u"\t)", u"}", u"]"},
        {u"", u"", u""},
    };
    for (const Lines& lines : texts) {
        const std::string what = "text of " + std::to_string(lines.size()) + " lines starting «"
            + std::string(lines[0].begin(), lines[0].end()) + "»";
        BracketIndex byLine;
        for (int i = 0; i < int(lines.size()); ++i)
            byLine.setLine(i, lines[std::size_t(i)]);
        expectSameAnswers(byLine, lines, what + ", line by line");
        for (std::u16string_view separator : {u"\n", u"\r\n", u"\r", u"\u2029"}) {
            BracketIndex whole;
            whole.setLine(0, u"{"); // rebuilding forgets what was there
            whole.rebuild(joined(lines, separator));
            expectSameAnswers(whole, lines, what + ", rebuilt");
        }
    }
    EXPECT_FALSE(BracketIndex::answers(u'}', u'('));
    EXPECT_FALSE(BracketIndex::answers(0, u'x'));
}

// The edits of the text as the view reports them: lines [first, first +
// oldCount) become one or more new lines, now and then hundreds at once (a
// paste, a step of a Replace All), handed over as one text.
TEST(BracketIndex, FollowsRandomEdits)
{
    const Lines pool = {u"",   u"x",     u"{",       u"}",        u"(",     u")",      u"[",   u"]", u":",
                        u"{}", u"}{",    u"( // )",  u"a(b[c]d)", u"{ x:",  u"// {",   u")((", u"]]["};
    const std::u16string_view breaks[] = {u"\n", u"\r\n", u"\r", u"\u2029"};
    std::mt19937 rng(7);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    auto any = [&] { return pool[std::size_t(below(int(pool.size())))]; };

    Lines lines;
    BracketIndex index;
    for (int i = 0; i < 20; ++i) {
        lines.push_back(any());
        index.setLine(i, lines.back());
    }
    for (int n = 0; n < 1500; ++n) {
        const int size = int(lines.size());
        const int first = below(size);
        const bool many = below(8) == 0;
        const int oldCount = 1 + below(std::min(many && size > 300 ? 300 : 3, size - first));
        const int newCount = 1 + below(many && size <= 300 ? 300 : 3);
        Lines added;
        for (int i = 0; i < newCount; ++i)
            added.push_back(any());
        lines.erase(lines.begin() + first, lines.begin() + first + oldCount);
        lines.insert(lines.begin() + first, added.begin(), added.end());
        index.replaceLines(first, oldCount, joined(added, breaks[below(4)]));
        expectSameAnswers(index, lines, "after edit " + std::to_string(n));
        if (HasFatalFailure())
            return;
    }
}
