// The search and Replace All on plain text, against the loop they stand for:
// the text copied, folded and searched again after every replacement.
#include "support/show_text.h"

#include "editor/find_replace.h"
#include "platform/wide_ctype.h"

#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

std::u16string lowered(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& c : out)
        c = wide_ctype::toLower(c);
    return out;
}

// FindText as described: overlapping occurrences, forward from start + 1,
// backward the last one beginning before start.
std::optional<std::size_t> describedFind(std::u16string_view text, std::u16string_view pattern, std::size_t start,
                                         bool matchCase, bool down)
{
    const std::u16string t = matchCase ? std::u16string(text) : lowered(text);
    const std::u16string p = matchCase ? std::u16string(pattern) : lowered(pattern);
    if (down) {
        const std::size_t hit = t.find(p, start + 1);
        return hit == std::u16string::npos ? std::nullopt : std::optional(hit);
    }
    std::optional<std::size_t> last;
    for (std::size_t at = t.find(p, 0); at != std::u16string::npos && at < start; at = t.find(p, at + 1))
        last = at;
    return last;
}

// Replace All as described, one hit at a time on the whole text.
std::u16string describedReplaceAll(std::u16string text, std::u16string_view pattern, std::u16string_view replacement,
                                   bool matchCase, std::size_t& caret)
{
    caret = 0;
    for (;;) {
        const std::u16string t = matchCase ? text : lowered(text);
        const std::size_t hit = t.find(matchCase ? std::u16string(pattern) : lowered(pattern), caret);
        if (hit == std::u16string::npos)
            return text;
        text.replace(hit, pattern.size(), replacement);
        caret = hit + replacement.size();
    }
}

struct Replaced {
    std::u16string text;
    find_replace::ReplaceAllResult result;
    std::size_t changes = 0;
    bool ordered = true; // each change after the one before, and none empty
};

// The changes applied from the last to the first, as old positions allow.
Replaced replaceAll(std::u16string_view text, std::u16string_view pattern, std::u16string_view replacement,
                    bool matchCase)
{
    struct Change {
        std::size_t from, to;
        std::u16string text;
    };
    std::vector<Change> changes;
    Replaced out;
    out.result = find_replace::replaceAll(text, pattern, replacement, matchCase,
                                          [&](std::size_t from, std::size_t to, std::u16string_view changed) {
                                              if ((!changes.empty() && from < changes.back().to)
                                                  || (from == to && changed.empty()))
                                                  out.ordered = false;
                                              changes.push_back({from, to, std::u16string(changed)});
                                          });
    out.text = text;
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
        out.text.replace(it->from, it->to - it->from, it->text);
    out.changes = changes.size();
    return out;
}

} // namespace

TEST(FindReplaceLogic, FindTextCases)
{
    struct Case {
        const char16_t* text;
        const char16_t* pattern;
        std::size_t start;
        bool matchCase;
        bool down;
        std::optional<std::size_t> hit;
    };
    const Case cases[] = {
        {u"abc abc", u"abc", 0, true, true, 4},               // the hit at the caret is skipped
        {u"abc abc", u"abc", 4, true, true, std::nullopt},     // no wrap
        {u"abc abc", u"abc", 4, true, false, 0},
        {u"abc abc", u"abc", 0, true, false, std::nullopt},
        {u"aaaa", u"aa", 0, true, true, 1},                    // overlapping
        {u"aaaa", u"aa", 3, true, false, 2},                   // begins before start, ends after it
        {u"aaaa", u"aa", 99, true, false, 2},                  // start past the end
        {u"aaaa", u"aa", 99, true, true, std::nullopt},
        {u"x\u2029ab", u"ab", 0, true, true, 2},               // a break is one position
        {u"ABC abc Abc", u"abc", 0, false, true, 4},
        {u"ABC abc Abc", u"aBC", 4, false, true, 8},
        {u"ABC abc Abc", u"ABC", 0, true, true, std::nullopt},
        {u"ABC abc Abc", u"Abc", 11, true, false, 8},
        {u"\u00C4rger \u00E4rger", u"\u00E4R", 0, false, true, 6}, // beyond A to Z
        {u"\u03A3\u03C3", u"\u03A3", 0, false, true, 1},
        {u"\u03A3\u03C3", u"\u03C3", 1, false, false, 0},
        {u"ab", u"", 0, true, true, std::nullopt},             // an empty pattern finds nothing
        {u"", u"a", 0, false, false, std::nullopt},
        {u"ab", u"abc", 0, true, true, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find_replace::findText(c.text, c.pattern, c.start, c.matchCase, c.down), c.hit)
            << show(c.text) << " / " << show(c.pattern) << " from " << c.start << (c.down ? " down" : " up")
            << (c.matchCase ? " case" : " nocase");
    }
}

// Folded text is searched in windows of 65,536 starts: hits on and across
// their edges, forward and backward, in a text several windows long.
TEST(FindReplaceLogic, HitsAtTheEdgesOfTheFoldedWindows)
{
    constexpr std::size_t kWindow = 65536;
    for (std::size_t at : {kWindow - 3, kWindow - 1, kWindow, 2 * kWindow - 2, 3 * kWindow + 5}) {
        std::u16string text(4 * kWindow, u'x');
        text.replace(at, 4, u"NeEd");
        for (bool matchCase : {false, true}) {
            const char16_t* pattern = matchCase ? u"NeEd" : u"need";
            EXPECT_EQ(find_replace::findText(text, pattern, 0, matchCase, true), at) << at;
            EXPECT_EQ(find_replace::findText(text, pattern, text.size(), matchCase, false), at) << at;
            EXPECT_EQ(find_replace::findText(text, pattern, at, matchCase, true), std::nullopt) << at;
            EXPECT_EQ(find_replace::findText(text, pattern, at, matchCase, false), std::nullopt) << at;
        }
    }
}

// Texts of one to three folded windows, so dense with hits that one begins
// right before most starts: forward and backward, both case modes, from
// the ends, the windows' edges and random places, against the described search.
TEST(FindReplaceLogic, AgreesWithTheDescribedSearchOnLongTexts)
{
    constexpr std::size_t kWindow = 65536;
    std::mt19937 random(11);
    const std::u16string alphabet = u"aAb\u00C9\u00E9";
    auto make = [&](std::size_t minLength, std::size_t maxLength) {
        std::u16string s(minLength + random() % (maxLength - minLength + 1), u' ');
        for (char16_t& c : s)
            c = alphabet[random() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 12; ++round) {
        const std::u16string text = make(kWindow + 1, 3 * kWindow);
        const std::u16string pattern = make(1, 3);
        std::vector<std::size_t> starts = {0, text.size(), text.size() - 1};
        for (std::size_t edge = kWindow; edge < text.size(); edge += kWindow)
            starts.insert(starts.end(), {edge - 1, edge, edge + 1});
        for (int i = 0; i < 4; ++i)
            starts.push_back(random() % (text.size() + 1));
        for (const std::size_t start : starts)
            for (const bool matchCase : {true, false})
                for (const bool down : {true, false})
                    ASSERT_EQ(find_replace::findText(text, pattern, start, matchCase, down),
                              describedFind(text, pattern, start, matchCase, down))
                        << text.size() << " units, pattern " << show(pattern) << " from " << start
                        << (down ? " down" : " up") << (matchCase ? ", match case" : "");
    }
}

TEST(FindReplaceLogic, ReplaceAllCases)
{
    struct Case {
        const char16_t* text;
        const char16_t* pattern;
        const char16_t* replacement;
        bool matchCase;
        const char16_t* result;
        std::size_t count;
        std::size_t caret;
    };
    const Case cases[] = {
        {u"aaa", u"a", u"b", true, u"bbb", 3, 3},
        {u"aba", u"a", u"aa", true, u"aabaa", 2, 5},   // the inserted text is not searched again
        {u"aaaa", u"aa", u"a", true, u"aa", 2, 2},      // hits do not overlap
        {u"xax", u"a", u"", true, u"xx", 1, 1},
        {u"aAa", u"A", u"b", false, u"bbb", 3, 3},
        {u"aAa", u"A", u"b", true, u"aba", 1, 2},
        {u"x\u2029y", u"x\u2029", u"z", true, u"zy", 1, 1},
        {u"a\u2029a", u"\u2029", u"-\u2029-", true, u"a-\u2029-a", 1, 4},
        {u"abc", u"d", u"e", false, u"abc", 0, 0},
        {u"abc", u"", u"e", true, u"abc", 0, 0},
    };
    for (const Case& c : cases) {
        const Replaced r = replaceAll(c.text, c.pattern, c.replacement, c.matchCase);
        EXPECT_EQ(show(r.text), show(c.result)) << show(c.text) << " / " << show(c.pattern);
        EXPECT_EQ(r.result.count, c.count) << show(c.text) << " / " << show(c.pattern);
        if (c.count > 0) {
            EXPECT_EQ(r.result.caret, c.caret) << show(c.text) << " / " << show(c.pattern);
        }
        EXPECT_TRUE(r.ordered) << show(c.text);
        EXPECT_EQ(find_replace::countAll(c.text, c.pattern, c.matchCase), c.count) << show(c.text);
    }
}

// One change per line holding hits, each without what it would put back:
// the range outside the hits, and text that stays, are never touched.
TEST(FindReplaceLogic, ReplaceAllChangesOnlyWhatDiffersLineByLine)
{
    struct Change {
        std::size_t from, to;
        std::string text;
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> changes;
    const auto result = find_replace::replaceAll(
        u"head fnA fnA\u2029none\u2029mid fnA tail", u"fnA", u"fnAB", true,
        [&](std::size_t from, std::size_t to, std::u16string_view text) { changes.push_back({from, to, show(text)}); });
    const std::vector<Change> expected = {{8, 12, "B fnAB"}, {25, 25, "B"}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(result.count, 3u);
    EXPECT_EQ(result.firstHit, 5u);
    EXPECT_EQ(result.lastHitEnd, 25u);
    EXPECT_EQ(result.caret, 28u);

    changes.clear();
    find_replace::replaceAll(u"Ab ab", u"AB", u"ab", false, [&](std::size_t from, std::size_t to, std::u16string_view text) {
        changes.push_back({from, to, show(text)});
    });
    EXPECT_EQ(changes, (std::vector<Change>{{0, 1, "a"}})) << "a hit already spelt as its replacement stays";
}

// Random texts over a few letters of both cases and a line break, against
// the described search and the described loop.
TEST(FindReplaceLogic, AgreesWithTheDescribedLoopOnRandomTexts)
{
    std::mt19937 random(7);
    const std::u16string alphabet = u"aAb\u00C9\u00E9\u2029";
    auto make = [&](std::size_t maxLength, std::size_t minLength) {
        std::u16string s(minLength + random() % (maxLength - minLength + 1), u' ');
        for (char16_t& c : s)
            c = alphabet[random() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::u16string text = make(24, 0);
        const std::u16string pattern = make(3, 1);
        const std::u16string replacement = make(4, 0);
        const bool matchCase = random() % 2 == 0;
        const std::size_t start = random() % (text.size() + 2);
        for (bool down : {true, false})
            ASSERT_EQ(find_replace::findText(text, pattern, start, matchCase, down),
                      describedFind(text, pattern, start, matchCase, down))
                << show(text) << " / " << show(pattern) << " from " << start;

        std::size_t caret = 0;
        const std::u16string expected = describedReplaceAll(text, pattern, replacement, matchCase, caret);
        const Replaced r = replaceAll(text, pattern, replacement, matchCase);
        ASSERT_EQ(show(r.text), show(expected)) << show(text) << " / " << show(pattern);
        ASSERT_TRUE(r.ordered) << show(text) << " / " << show(pattern);
        if (r.result.count > 0) {
            ASSERT_EQ(r.result.caret, caret) << show(text) << " / " << show(pattern);
        }
    }
}
