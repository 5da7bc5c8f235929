#include "document/block_comment_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Lines = std::vector<std::u16string>;

Lines splitLines(std::u16string_view text)
{
    Lines lines;
    std::size_t from = 0;
    for (;;) {
        const auto at = text.find(u'\n', from);
        lines.emplace_back(text.substr(from, at == std::u16string_view::npos ? std::u16string_view::npos : at - from));
        if (at == std::u16string_view::npos)
            return lines;
        from = at + 1;
    }
}

// Where the last `first second` pair starts, overlapping pairs included; -1 if none.
int lastPair(std::u16string_view line, char16_t first, char16_t second)
{
    for (int i = int(line.size()) - 2; i >= 0; --i)
        if (line[std::size_t(i)] == first && line[std::size_t(i) + 1] == second)
            return i;
    return -1;
}

// The plain upward scan the index stands in for.
bool scanStartsInComment(const Lines& lines, int line)
{
    for (int i = line - 1; i >= 0; --i) {
        const int open = lastPair(lines[std::size_t(i)], u'/', u'*');
        const int close = lastPair(lines[std::size_t(i)], u'*', u'/');
        if (open >= 0)
            return close < open;
        if (close >= 0)
            return false;
    }
    return false;
}

// One character per line, and one more for the state after the last line: '1' inside.
std::string scanStates(const Lines& lines)
{
    std::string out;
    for (int i = 0; i <= int(lines.size()); ++i)
        out += scanStartsInComment(lines, i) ? '1' : '0';
    return out;
}

std::string indexStates(const BlockCommentIndex& index, int lineCount)
{
    std::string out;
    for (int i = 0; i <= lineCount; ++i)
        out += index.startsInComment(i) ? '1' : '0';
    return out;
}

struct StateCase {
    const char* what;
    std::u16string text; // lines split at '\n'
    std::string states;  // per line, and after the last
};

TEST(BlockCommentIndex, MatchesTheUpwardScan)
{
    const std::vector<StateCase> cases = {
        {"nothing at all", u"", "00"},
        {"empty lines", u"\n\n", "0000"},
        {"a block", u"a\n/* b\nc\n*/ d\ne", "001100"},
        {"an opener inside a string counts", u"x = \"/*\";\ny\nz", "0111"},
        {"an opener after // counts", u"// /*\nx", "011"},
        {"/*/ closes", u"/*/\nx", "000"},
        {"*/* opens", u"*/*\nx\ny */\nz", "01100"},
        {"empty lines inside a comment", u"/*\n\n\n*/\n\nx", "0111000"},
        {"a close without an opener", u"*/\nx", "000"},
        {"the last mark on a line decides", u"/* a */ /* b\nc\nd */\ne", "01100"},
        {"a close then an opener on one line", u"x */ y /*\nz", "011"},
        {"an opener then a close on one line", u"/* x */\ny", "000"},
        {"comments do not nest", u"/* /* */\nx", "000"},
        {"an opener far above", u"/*\na\nb\nc\nd", "011111"},
        {"runs of stars", u"/**\nx\n**/\ny", "01100"},
        {"an opener on the last line", u"a\n/*", "001"},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Lines lines = splitLines(c.text);
        ASSERT_EQ(scanStates(lines), c.states) << "the scan itself";

        BlockCommentIndex forward;
        for (int i = 0; i < int(lines.size()); ++i)
            forward.setLine(i, lines[std::size_t(i)]);
        EXPECT_EQ(indexStates(forward, int(lines.size())), c.states);

        // Filling order must not matter.
        BlockCommentIndex backward;
        for (int i = int(lines.size()) - 1; i >= 0; --i)
            backward.setLine(i, lines[std::size_t(i)]);
        EXPECT_EQ(indexStates(backward, int(lines.size())), c.states);

        // A loaded text is marked in one pass, whatever its line breaks.
        for (std::u16string_view lineBreak : {u"\n", u"\r\n", u"\r", u"\u2029"}) {
            std::u16string text;
            for (std::size_t i = 0; i < lines.size(); ++i)
                text += (i ? std::u16string(lineBreak) : std::u16string()) + lines[i];
            BlockCommentIndex whole;
            whole.setLine(0, u"/*"); // rebuilding forgets what was there
            whole.rebuild(text);
            EXPECT_EQ(indexStates(whole, int(lines.size())), c.states);
        }
    }
}

// Lines [first, first + oldCount) become newLines, in the text and in the index.
struct Edit {
    int first;
    int oldCount;
    Lines newLines;
};

// New lines are handed to the index as one text with `lineBreak` between
// them, as the view hands it an edit's lines.
void apply(const Edit& e, Lines& lines, BlockCommentIndex& index, std::u16string_view lineBreak = u"\n")
{
    lines.erase(lines.begin() + e.first, lines.begin() + e.first + e.oldCount);
    lines.insert(lines.begin() + e.first, e.newLines.begin(), e.newLines.end());
    if (e.newLines.empty()) {
        index.replaceLines(e.first, e.oldCount, 0);
        return;
    }
    std::u16string text;
    for (std::size_t i = 0; i < e.newLines.size(); ++i)
        text += (i ? std::u16string(lineBreak) : std::u16string()) + e.newLines[i];
    index.replaceLines(e.first, e.oldCount, text);
}

struct EditCase {
    const char* what;
    std::u16string text;
    std::vector<Edit> edits;
};

TEST(BlockCommentIndex, FollowsLineEdits)
{
    const std::vector<EditCase> cases = {
        {"an opener then a close inserted above",
         u"a\nb\nc",
         {{1, 0, {u"/*"}}, {0, 0, {u"*/"}}, {3, 0, {u"x */"}}}},
        {"the opener removed", u"/*\na\nb", {{0, 1, {}}}},
        {"the close removed", u"/*\na\n*/\nb", {{2, 1, {}}}},
        {"one line replaced by several", u"/*\na\n*/\nb", {{1, 1, {u"*/", u"x", u"/*"}}}},
        {"several lines replaced by one", u"a\n/*\nb\n*/\nc", {{1, 3, {u"/*/"}}}},
        {"lines appended at the end", u"a", {{1, 0, {u"/*", u"b"}}}},
        {"lines removed at the end", u"a\n/*\nb", {{1, 2, {}}}},
        {"everything replaced by an empty line", u"/*\n*/\n", {{0, 3, {u""}}}},
        {"marked lines move down and back up",
         u"x\n/*\n*/\ny",
         {{0, 0, {u"a", u"b", u"c"}}, {2, 2, {}}, {0, 1, {}}}},
        {"an unmarked line turns into a close", u"/*\na\nb", {{1, 1, {u"*/"}}}},
        {"a marked line turns unmarked", u"/*\na\nb", {{0, 1, {u"a"}}}},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        Lines lines = splitLines(c.text);
        BlockCommentIndex index;
        for (int i = 0; i < int(lines.size()); ++i)
            index.setLine(i, lines[std::size_t(i)]);
        for (std::size_t n = 0; n < c.edits.size(); ++n) {
            SCOPED_TRACE("after edit " + std::to_string(n));
            apply(c.edits[n], lines, index);
            EXPECT_EQ(indexStates(index, int(lines.size())), scanStates(lines));
        }
    }
}

// The edits of the text as the view reports them: lines [first, first +
// oldCount) become one or more new lines, now and then hundreds at once (a
// paste, a step of a Replace All).
TEST(BlockCommentIndex, FollowsRandomEdits)
{
    const Lines pool = {u"",      u"x",       u"/*",      u"*/",        u"/*/",    u"*/*",  u"a /* b",
                        u"a */ b", u"/* a */", u"\"/*\"", u"// /* x", u"**/", u"/**", u"*/ /*"};
    const std::u16string_view breaks[] = {u"\n", u"\r\n", u"\r", u"\u2029"};
    std::mt19937 rng(42);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

    Lines lines;
    BlockCommentIndex index;
    for (int i = 0; i < 30; ++i) {
        lines.push_back(pool[std::size_t(below(int(pool.size())))]);
        index.setLine(i, lines.back());
    }
    for (int n = 0; n < 3000; ++n) {
        const int size = int(lines.size());
        Edit e;
        e.first = below(size);
        const bool many = below(8) == 0;
        e.oldCount = 1 + below(std::min(many && size > 300 ? 300 : 3, size - e.first));
        const int newCount = 1 + below(many && size <= 300 ? 300 : 3);
        for (int i = 0; i < newCount; ++i)
            e.newLines.push_back(pool[std::size_t(below(int(pool.size())))]);
        apply(e, lines, index, breaks[below(4)]);
        ASSERT_EQ(indexStates(index, int(lines.size())), scanStates(lines)) << "after edit " << n;
    }
}

} // namespace
