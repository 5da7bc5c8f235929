// Records of the item and NPC files: fields, names, values and details.
#include "reference/data_records.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string narrow(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? char(c) : '?';
    return out;
}

struct Loaded {
    std::vector<std::vector<std::string>> cells; // as shown
    std::vector<std::string> details;
    std::vector<std::string> names;               // as handed to the name set
};

Loaded load(DataKind kind, std::u16string_view text)
{
    RecordTable table(kind);
    Loaded out;
    // Not "@" + narrow(inner), which GCC 12 at -O3 takes for an overlapping copy (a false -Wrestrict).
    table.setText(std::u16string(text), [&](std::u16string_view inner) { out.names.push_back(narrow(u"@" + std::u16string(inner))); });
    for (int row = 0; row < table.rowCount(); ++row) {
        std::vector<std::string> cells;
        for (int c = 0; c < table.columnCount(); ++c)
            cells.push_back(narrow(table.cellText(row, c)));
        out.cells.push_back(cells);
        out.details.push_back(narrow(table.detail(row)));
    }
    return out;
}

} // namespace

TEST(DataRecords, ItemRecords)
{
    using namespace std::string_literals;
    const struct {
        const char* name;
        std::u16string text;
        std::vector<std::vector<std::string>> cells; // ID, Name, Item Type
    } cases[] = {
        {"one record", u"item_begin\tweapon\t57\t[long_sword]\tweight=1560", {{"57", "@long_sword", "weapon"}}},
        {"lines of white space take no row", u"\t \t\r\n   \n\t\n", {}},
        {"a field 3 of four characters", u"x\tt\t1\t[ab]", {{"1", "@ab", "t"}}},
        {"a field 3 of fewer than three", u"x\tt\t1\t[]\nx\tt\t2\t[\nx\tt\t3", {{"1", "@", "t"}, {"2", "@", "t"}, {"3", "@", "t"}}},
        {"delimiters of any kind", u"x\tt\t5\t<odd>", {{"5", "@odd", "t"}}},
        {"CR LF and LF alike", u"a\tt\t1\t[x]\r\nb\tt\t2\t[y]\nc\tt\t3\t[z]", {{"1", "@x", "t"}, {"2", "@y", "t"}, {"3", "@z", "t"}}},
        {"no final line break", u"a\tt\t1\t[x]", {{"1", "@x", "t"}}},
        {"empty text", u"", {}},
        {"a zero unit ends its line, not the text",
         u"a\tt\t1\t[x]\0\t[y]\nb\tt\t2\0\t[z]\r\nc\tt\t3\t[w]"s,
         {{"1", "@x", "t"}, {"2", "@", "t"}, {"3", "@w", "t"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load(DataKind::Item, c.text).cells, c.cells);
    }
}

TEST(DataRecords, NpcRecordsShowTheValuesOfLevelAndRace)
{
    const Loaded loaded = load(DataKind::Npc,
                               u"npc_begin\tguard\t1001\t[village_guard]\tlevel=20\thp=1\tmp=2\texp=3\tsp=4\trace=human\tnpc_end\n"
                               u"npc_begin\tmage\t7\t[odd_one]\tlevel=a=b\r\n"
                               u"npc_begin\tbeast\t8\t[wolf]\t15\n");
    const std::vector<std::vector<std::string>> expected = {
        {"1001", "@village_guard", "guard", "20", "human"},
        {"7", "@odd_one", "mage", "a=b", ""},  // two "=": all after the first; fewer than ten fields
        {"8", "@wolf", "beast", "15", ""},     // no "=": the field whole
    };
    EXPECT_EQ(loaded.cells, expected);
}

TEST(DataRecords, DetailsPutEachFieldOnALineAndLoseTrailingEmptyFields)
{
    const Loaded loaded = load(DataKind::Item, u"item_begin\tetcitem\t9\t[arrow]\t\t\t \r\n");
    ASSERT_EQ(loaded.details.size(), 1u);
    EXPECT_EQ(loaded.details[0], "item_begin\r\netcitem\r\n9\r\n[arrow]");
}

TEST(DataRecords, DuplicatesGiveTwoRowsAndTheSameName)
{
    const Loaded loaded = load(DataKind::Item, u"a\tt\t1\t[twin]\nb\tt\t2\t[twin]\n");
    EXPECT_EQ(loaded.cells.size(), 2u);
    EXPECT_EQ(loaded.names, (std::vector<std::string>{"@twin", "@twin"}));
}

TEST(DataRecords, FieldHelpers)
{
    using namespace data_records;
    EXPECT_EQ(field(u"a\tb\tc", 1), u"b");
    EXPECT_EQ(field(u"a\tb\tc", 3), u"");
    EXPECT_EQ(field(u"a\t\tc", 1), u"");
    EXPECT_EQ(valuePart(u"race=elf"), u"elf");
    EXPECT_EQ(trimRight(u"x \t\r\x0B\x0C"), u"x");
}
