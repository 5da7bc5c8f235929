#include "reference/name_order.h"

#include "platform/code_unit_order.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <random>

namespace {

std::vector<std::u16string> reference(std::vector<std::u16string> names)
{
    std::stable_sort(names.begin(), names.end(), CodeUnitLess());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace

// The keys hold eight units; everything that decides order at their edges:
// a shorter name against one continued by U+0000, units above U+7FFF (a
// signed packing would put them first), names equal in their first eight.
TEST(NameOrder, MatchesCodeUnitOrderWhereTheKeysEnd)
{
    const std::u16string zeroAfter(u"ab\0", 3);
    const std::u16string zeroInside(u"abcdefg\0h", 9);
    const std::u16string loneSurrogate(1, char16_t(0xD800));
    const std::vector<std::u16string> names = {
        u"ab", zeroAfter, u"", u"abcdefgh", u"abcdefghi", u"abcdefgh", u"abcdefgg~",
        zeroInside, u"abcdefg", u"\uFFFF", u"\u8000x", loneSurrogate, u"z", u"Z", u"ab",
        u"a_item_12345", u"a_item_1234", u"a_item_12346",
    };
    std::vector<std::u16string> sorted = names;
    sortUniqueNames(sorted);
    EXPECT_EQ(sorted, reference(names));
}

TEST(NameOrder, MatchesCodeUnitOrderOnRandomNames)
{
    std::mt19937 random(3);
    // Few distinct units and lengths around a window's size, so that ties,
    // prefixes and repeats are common; behind a long shared prefix too.
    const char16_t units[] = {u'\0', u'a', u'b', u'\u7FFF', u'\u8000', u'\uFFFF'};
    for (const std::u16string& prefix : {std::u16string(), std::u16string(41, u'x'), std::u16string(20000, u'y')}) {
        std::vector<std::u16string> names;
        for (int i = 0; i < 4000; ++i) {
            std::u16string name(random() % 11, u'a');
            for (char16_t& c : name)
                c = units[random() % std::size(units)];
            names.push_back(i < 300 ? prefix + name : name);
        }
        std::vector<std::u16string> sorted = names;
        sortUniqueNames(sorted);
        EXPECT_TRUE(sorted == reference(names)) << "prefix of " << prefix.size();
    }
    std::vector<std::u16string> none;
    sortUniqueNames(none);
    EXPECT_TRUE(none.empty());
}
