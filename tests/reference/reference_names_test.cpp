#include "reference/reference_names.h"

#include "reference/data_records.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

std::vector<std::u16string> namesOf(const RecordTable& table)
{
    std::vector<std::u16string> names;
    for (int row = 0; row < table.rowCount(); ++row)
        names.push_back(u"@" + std::u16string(table.sortText(row, 1)));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

TEST(ReferenceNames, ANameLeadsToItsFirstRecordOrItsPage)
{
    RecordTable items(DataKind::Item);
    items.setText(u"item_begin\tpotion\t100\t[potion]\tprice=20\n"
                  u"item_begin\tweapon\t9\t[blade of the tide]\tprice=900\n"
                  u"item_begin\tpotion\t101\t[potion]\tprice=25\n"
                  u"item_begin\tpotion\t102\t[potion_big]\tprice=60",
                  [](std::u16string_view) {});
    ReferenceNames names;
    QSignalSpy changed(&names, &ReferenceNames::changed);
    names.setRecords(NameKind::Item, ReferenceNames::setOfSorted(namesOf(items)), items);
    names.setPages({u"ferry.htm", u"선착장.html"}, QStringLiteral("/data/html/"));
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).value<NameKind>(), NameKind::Item);

    const struct {
        NameKind kind;
        std::u16string name;
        int record; // -1: no record of that name
        QString fieldsOrFile;
    } rows[] = {
        {NameKind::Item, u"@potion", 0, QStringLiteral("ID: 100\nName: @potion\nItem Type: potion\nprice=20")},
        {NameKind::Item, u"@potion_big", 3, QStringLiteral("ID: 102\nName: @potion_big\nItem Type: potion\nprice=60")},
        {NameKind::Item, u"@blade of the tide", 1, {}},
        {NameKind::Item, u"@Potion", -1, {}},   // names are compared unit by unit
        {NameKind::Item, u"potion", -1, {}},    // the "@" is part of the name
        {NameKind::Npc, u"@potion", -1, {}},    // another kind's name
        {NameKind::Page, u"\"ferry.htm\"", -1, QStringLiteral("/data/html/ferry.htm")},
        {NameKind::Page, u"\"선착장.html\"", -1, QStringLiteral("/data/html/선착장.html")},
        {NameKind::Page, u"ferry.htm", -1, {}},  // unquoted
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QString::fromStdU16String(row.name).toStdString());
        const std::optional<NameRecord> found = names.find(row.kind, row.name);
        const bool known = row.record >= 0 || !row.fieldsOrFile.isEmpty();
        ASSERT_EQ(found.has_value(), known);
        EXPECT_EQ(names.names(row.kind).contains(row.name), known);
        if (!found)
            continue;
        EXPECT_EQ(found->record, row.record);
        if (row.kind == NameKind::Page) {
            EXPECT_EQ(found->file, row.fieldsOrFile);
        } else if (!row.fieldsOrFile.isEmpty()) {
            EXPECT_EQ(found->fields, row.fieldsOrFile);
        }
    }

    // A file of no records in their place.
    const RecordTable none(DataKind::Item);
    names.setRecords(NameKind::Item, WordSet{}, none);
    EXPECT_FALSE(names.find(NameKind::Item, u"@potion"));
    EXPECT_TRUE(names.names(NameKind::Item).empty());
    EXPECT_TRUE(names.find(NameKind::Page, u"\"ferry.htm\"")) << "the other kinds stay";
    EXPECT_EQ(changed.count(), 3);
}

} // namespace
