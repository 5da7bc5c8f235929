// The filter on a list's rows as the author types, letter by letter: each
// step gives the rows of the whole list that match, whatever came before.
#include "reference/list_sorting.h"
#include "reference/record_list_model.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList names(const RecordListModel& model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row, 1).data().toString();
    return out;
}

} // namespace

TEST(ListFilter, EachStepShowsTheMatchingRowsInTheListOrder)
{
    RecordTable table(DataKind::Item);
    table.setText(u"t\tx\t31\t[ab]\n"
                  u"t\tx\t7\t[b1x]\n"
                  u"t\tx\t12\t[abc]\n"
                  u"t\tx\t5\t[B]\n",
                  [](std::u16string_view) {});
    RecordListModel model(DataKind::Item);
    model.setTable(std::make_shared<const RecordTable>(std::move(table)));
    model.sort(ListSortInfo{&model, 1, 0, 0}); // @B, @ab, @abc, @b1x
    const struct {
        std::u16string text;
        QStringList rows;
    } steps[] = {
        {u"a", {"@ab", "@abc"}},
        {u"ab", {"@ab", "@abc"}},
        {u"abc", {"@abc"}},
        {u"bc", {"@abc"}},          // shorter: every row is tried again
        {u"b", {"@B", "@ab", "@abc", "@b1x"}},
        {u"1", {"@ab", "@abc", "@b1x"}}, // the IDs 31 and 12 too
        {u"1x", {"@b1x"}},          // no longer a number: an ID alone no longer keeps a row
        {u"@", {"@B", "@ab", "@abc", "@b1x"}},
        {u"@b", {"@B", "@b1x"}},
        {u"@bx", {}},
        {u"", {"@B", "@ab", "@abc", "@b1x"}},
    };
    for (const auto& step : steps) {
        model.setFilter(step.text);
        EXPECT_EQ(names(model), step.rows) << QString::fromStdU16String(step.text).toStdString();
    }
    model.setFilter(u"b");
    model.sort(ListSortInfo{&model, 0, 1, 1});
    EXPECT_EQ(names(model), (QStringList{"@ab", "@abc", "@b1x", "@B"})) << "descending by ID: 31, 12, 7, 5";
    model.setFilter(u"1");
    EXPECT_EQ(names(model), (QStringList{"@ab", "@abc", "@b1x"})) << "the order of the last sort";
}
