// Records of the item and NPC files: fields, names, values and details.
#include "support/record_fields.h"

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
            cells.push_back(narrow(record_fields::cellText(table, row, c)));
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

// What a name's tip shows of its record.
TEST(DataRecords, LabelledFieldsNameTheirColumnsAndLeaveTheMarkersOut)
{
    const struct {
        const char* name;
        DataKind kind;
        std::u16string_view record;
        std::string labelled;
    } cases[] = {
        {"an item with its tags", DataKind::Item, u"item_begin\tweapon\t57\t[long_sword]\tweight=1560\tprice=90\titem_end",
         "ID: 57\nName: @long_sword\nItem Type: weapon\nweight=1560\nprice=90"},
        {"no closing tag", DataKind::Item, u"item_begin\tweapon\t57\t[long_sword]\tprice=90",
         "ID: 57\nName: @long_sword\nItem Type: weapon\nprice=90"},
        {"a last field with \"=\" is no tag", DataKind::Item, u"x\tt\t1\t[a]\tend=1", "ID: 1\nName: @a\nItem Type: t\nend=1"},
        {"an empty field between says nothing", DataKind::Item, u"x\tt\t1\t[a]\t\tprice=3\tend",
         "ID: 1\nName: @a\nItem Type: t\nprice=3"},
        {"fewer than four fields", DataKind::Item, u"x\tt\t5", "ID: 5\nItem Type: t"},
        {"an NPC: level and race by their values", DataKind::Npc,
         u"npc_begin\tguard\t1001\t[village_guard]\tlevel=20\thp=1\tmp=2\texp=3\tsp=4\trace=human\taggressive=0\tnpc_end",
         "ID: 1001\nName: @village_guard\nClass: guard\nLevel: 20\nRace: human\nhp=1\nmp=2\nexp=3\nsp=4\naggressive=0"},
        {"an NPC level without \"=\" is no tag", DataKind::Npc, u"npc_begin\tbeast\t8\t[wolf]\t15",
         "ID: 8\nName: @wolf\nClass: beast\nLevel: 15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(narrow(data_records::labelledFields(c.kind, c.record)), c.labelled);
    }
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
    // The plain reading of a field that the fuzz target holds the parse to.
    EXPECT_EQ(record_fields::field(u"a\tb\tc", 1), u"b");
    EXPECT_EQ(record_fields::field(u"a\tb\tc", 3), u"");
    EXPECT_EQ(record_fields::field(u"a\t\tc", 1), u"");
    EXPECT_EQ(valuePart(u"race=elf"), u"elf");
    EXPECT_EQ(trimRight(u"x \t\r\x0B\x0C"), u"x");
}
