// Go to Symbol's filter: the labels that hold the text first, then those that
// hold its letters in order, each group in text order, letter case aside.
#include "editor/symbol_filter.h"

#include <QString>
#include <gtest/gtest.h>

#include <random>

namespace {

std::string utf8(std::u16string_view text)
{
    return QString::fromStdU16String(std::u16string(text)).toStdString();
}

// In text order, as the structure lists its symbols.
const std::vector<std::u16string> kLabels = {
    u"harbor_ferryman",                    // 0
    u"harbor_ferryman \u203A TALKED",      // 1
    u"harbor_ferryman \u203A Crossings",   // 2
    u"citizen",                            // 3
    u"citizen \u203A SPAWN",               // 4
    u"Sea_Tavern_Keeper",                  // 5
    u"sea_tavern_keeper \u203A MENU_SELECTED", // 6
    u"H\u00C4NDLER",                       // 7: "HÄNDLER"
};

} // namespace

TEST(SymbolFilter, HoldingFirstThenLettersInOrderEachInTextOrder)
{
    const struct {
        const char* name;
        std::u16string typed;
        std::vector<int> expected;
    } rows[] = {
        {"nothing typed keeps all", u"", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"letter case aside", u"FERRY", {0, 1, 2}},
        {"the label's other case", u"Tav", {5, 6}},
        {"both groups, holding first", u"en", {3, 4, 6, 0, 1, 2, 5}},
        {"letters in order only", u"stk", {5, 6}},
        {"across the separator", u"ferrytalk", {1}},
        {"the separator typed", u"man \u203A t", {1}},
        {"beyond ASCII", u"h\u00E4nd", {7}},
        {"an accent is no letter of its own", u"handler", {}},
        {"no letter in order", u"zq", {}},
        {"longer than any label", u"harbor_ferryman \u203A TALKEDX", {}},
    };
    for (const auto& row : rows) {
        SymbolFilter filter(kLabels);
        EXPECT_EQ(filter.keep(row.typed), row.expected) << row.name;
    }
}

// Each text typed on from the one before may start from what that one kept;
// whatever the way there, the result is what a filter made afresh gives.
TEST(SymbolFilter, TypingOnAndBackKeepsWhatAFreshFilterKeeps)
{
    std::vector<std::u16string> labels;
    const char16_t* words[] = {u"ferry", u"Sea", u"tavern", u"TALKED", u"keeper", u"spawn", u"crossing", u"man"};
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) {
        std::u16string label = words[random() % 8];
        for (int n = int(random() % 3); n > 0; --n)
            label += u"_" + std::u16string(words[random() % 8]);
        if (random() % 2)
            label += u" \u203A " + std::u16string(words[random() % 8]);
        labels.push_back(label);
    }
    const std::u16string typed[] = {
        u"s", u"se", u"sea", u"seat", u"seata", u"seat", u"sa",  u"sta", u"st", u"",  u"t",  u"ta",
        u"tal", u"talk", u"tAlKe", u"tlk", u"k", u"ke", u"kep", u"kxp", u"kep", u"m", u"ma", u"man \u203A",
    };
    SymbolFilter typing(labels);
    for (const std::u16string& text : typed) {
        SymbolFilter fresh(labels);
        const std::vector<int> expected = fresh.keep(text);
        ASSERT_EQ(typing.keep(text), expected) << "after typing up to \"" << utf8(text) << '"';
    }
}
