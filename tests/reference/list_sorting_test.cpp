#include "reference/list_sorting.h"

#include <gtest/gtest.h>

TEST(ListSorting, NumbersAreReadAsTheRuntimeReadsThem)
{
    const struct {
        std::u16string text;
        int value;
    } cases[] = {
        {u"42", 42}, {u"  -7", -7}, {u"+3x", 3}, {u"abc", 0}, {u"", 0}, {u"12ab", 12},
        {u"99999999999", 2147483647}, {u"-99999999999", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wtoi(c.text), c.value) << std::string(c.text.begin(), c.text.end());
}
