// A set handed to a worker is a copy sharing the words: whatever the
// original does afterwards, the copy keeps the words it had.
#include "platform/word_set.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

TEST(WordSet, ACopyKeepsItsWordsWhateverTheOriginalDoes)
{
    const struct {
        const char* name;
        std::function<void(WordSet&)> change;
        WordSet after;
    } rows[] = {
        {"insert", [](WordSet& s) { s.insert(u"@b"); }, {u"@a", u"@b", u"@c"}},
        {"erase", [](WordSet& s) { s.erase(u"@a"); }, {u"@c"}},
        {"clear", [](WordSet& s) { s.clear(); }, {}},
        {"a new set", [](WordSet& s) { s = WordSet::ofSorted({u"@z"}); }, {u"@z"}},
    };
    for (const auto& row : rows) {
        WordSet original{u"@c", u"@a", u"@a"};
        const WordSet copy = original;
        row.change(original);
        EXPECT_EQ(original, row.after) << row.name;
        EXPECT_EQ(copy, (WordSet{u"@a", u"@c"})) << row.name;
        EXPECT_TRUE(copy.contains(u"@a") && copy.contains(u"@c") && !copy.contains(u"@b")) << row.name;
    }
    EXPECT_TRUE(WordSet().empty());
    EXPECT_FALSE(WordSet{u"@a"}.insert(u"@a")) << "a word already in";
    EXPECT_FALSE(WordSet{u"@a"}.erase(u"@b")) << "a word not in";
}

} // namespace
