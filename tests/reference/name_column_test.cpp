// The lists' name column: as wide as the widest name, up to half the list,
// and the whole of a cut cell in its tip.
#include "support/reference_pane_driver.h"
#include "support/window_fixture.h"

#include "app/app_ids.h"
#include "platform/command_router.h"
#include "reference/reference_list.h"

#include <QDir>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>

namespace {

class NameColumn : public WindowFixture {
protected:
    // An item file of these names, and these pages in html/.
    void start(const QStringList& names, int paneWidth, const QStringList& pages = {})
    {
        QString text;
        for (qsizetype i = 0; i < names.size(); ++i)
            text += QStringLiteral("item_begin\tetc\t%1\t[%2]\r\n").arg(i + 1).arg(names[i]);
        QDir(m_dir.path()).mkdir(QStringLiteral("html"));
        for (const QString& page : pages)
            writeFile(QStringLiteral("html/") + page, scriptBytes(QStringLiteral("<p/>")));
        m_profile.writeString(QStringLiteral("OPTION"), QStringLiteral("ItemData"),
                              writeFile(QStringLiteral("ItemData.txt"), scriptBytes(text)));
        m_profile.writeString(QStringLiteral("OPTION"), QStringLiteral("HtmlFile"), path(QStringLiteral("html/")));
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        pane().resize(paneWidth, 400);
    }

    CAIFormView& pane() { return *window().GetReferencePane(); }
    ReferencePaneDriver refs() { return ReferencePaneDriver(pane()); }
    QTreeView* items() { return refs().list(QStringLiteral("Item")); }

    // Config > Item Data Path, choosing `file`.
    void chooseItems(const QString& file)
    {
        m_prompts.fileAnswers.push_back(file);
        window().router().execute(ids::ID_CONFIG_ITEMDATA);
        ASSERT_TRUE(waitForReferenceLoads(pane()));
    }

    // Qt's own fit of a column over every row, which costs a layout of each.
    static int qtFit(QTreeView* list, int column)
    {
        list->header()->setResizeContentsPrecision(-1);
        const QAbstractItemView* view = list; // public there
        return std::max(view->sizeHintForColumn(column), list->header()->sectionSizeHint(column));
    }

    // The text of the tip over a cell, or empty when it has none.
    static std::string tipOver(QTreeView* list, int row, int column)
    {
        const QPoint at = list->visualRect(list->model()->index(row, column)).center();
        return static_cast<ReferenceList*>(list)->cellTipAt(at).toStdString();
    }
};

} // namespace

TEST_F(NameColumn, FitsTheWidestNameSoThatNoneIsCut)
{
    start({QStringLiteral("iron_sword_of_fire"), QStringLiteral("iron_sword_of_frost"), QStringLiteral("cap")}, 1400,
          {QStringLiteral("harbour_master_of_the_eastern_pier_at_dawn.htm"), QStringLiteral("a.htm")});
    const int fit = qtFit(items(), 1);
    ASSERT_GT(fit, 128) << "the names are wider than the column's first width";
    EXPECT_EQ(items()->columnWidth(1), fit);
    EXPECT_EQ(tipOver(items(), 1, 1), "") << "nothing is cut";
    refs().chooseTab(QStringLiteral("HTML"));
    ASSERT_GT(qtFit(refs().list(), 0), 200);
    EXPECT_EQ(refs().list()->columnWidth(0), qtFit(refs().list(), 0)) << "the page list's one column too";
}

// Short names leave room to the other columns; in a list narrower than
// twice its first width, long names keep that width; a page list's one
// column keeps it whatever its names.
TEST_F(NameColumn, ShortNamesGiveRoomAndANarrowListKeepsTheFirstWidth)
{
    start({QStringLiteral("cap"), QStringLiteral("pot")}, 600, {QStringLiteral("a.htm")});
    EXPECT_EQ(items()->columnWidth(1), qtFit(items(), 1));
    EXPECT_LT(items()->columnWidth(1), 128);
    refs().chooseTab(QStringLiteral("NPC"));
    EXPECT_EQ(refs().list()->columnWidth(1), 128) << "an empty list";
    refs().chooseTab(QStringLiteral("HTML"));
    EXPECT_EQ(refs().list()->columnWidth(0), 200);

    refs().chooseTab(QStringLiteral("Item"));
    pane().resize(300, 400);
    chooseItems(writeFile(QStringLiteral("long.txt"),
        scriptBytes(QStringLiteral("item_begin\tetc\t1\t[iron_sword_of_the_northern_frost_giants]"))));
    ASSERT_LT(items()->viewport()->width() / 2, 128);
    EXPECT_EQ(items()->columnWidth(1), 128);
}

TEST_F(NameColumn, TakesAtMostHalfTheListAndTellsACutNameInItsTip)
{
    const QString longName = QStringLiteral("iron_sword_of_the_northern_frost_giants_who_never_sleep");
    const std::string shown = (QStringLiteral("@") + longName).toStdString();
    start({longName, QStringLiteral("cap")}, 700);
    const int half = items()->viewport()->width() / 2;
    ASSERT_LT(half, qtFit(items(), 1));
    ASSERT_GT(half, 128);
    EXPECT_EQ(items()->columnWidth(1), half);
    EXPECT_EQ(tipOver(items(), 0, 1), shown);
    EXPECT_EQ(tipOver(items(), 1, 1), "") << "a name shown whole has no tip";
    EXPECT_EQ(tipOver(items(), 1, 0), "") << "nor an ID";

    // Resting the mouse there shows it.
    const QPoint over = items()->visualRect(items()->model()->index(0, 1)).center();
    QHelpEvent help(QEvent::ToolTip, over, items()->viewport()->mapToGlobal(over));
    QApplication::sendEvent(items()->viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), shown);
    QToolTip::hideText();

    pane().resize(2000, 400);
    EXPECT_EQ(items()->columnWidth(1), qtFit(items(), 1)) << "a wider pane gives the whole name room";
    EXPECT_EQ(tipOver(items(), 0, 1), "");
    pane().resize(700, 400);
    EXPECT_EQ(items()->columnWidth(1), half);
}

// A name cut by the list's edge, scrolled sideways, has its tip too.
TEST_F(NameColumn, ANameCutByTheEdgeOfTheListHasItsTip)
{
    start({QStringLiteral("iron_sword_x"), QStringLiteral("cap")}, 427);
    EXPECT_EQ(tipOver(items(), 0, 1), "");
    QScrollBar* sideways = items()->horizontalScrollBar();
    sideways->setValue(sideways->maximum());
    ASSERT_GT(items()->visualRect(items()->model()->index(0, 1)).right(), 0);
    EXPECT_EQ(tipOver(items(), 0, 1), "@iron_sword_x");
    EXPECT_EQ(tipOver(items(), 1, 1), "") << "a short name still shows whole";
}

// A width set by hand holds until the list is loaded again.
TEST_F(NameColumn, AWidthSetByHandHoldsUntilTheNextLoad)
{
    start({QStringLiteral("iron_sword_of_fire"), QStringLiteral("iron_sword_of_frost")}, 700);
    const int fit = items()->columnWidth(1);
    ASSERT_GT(fit, 128);
    items()->header()->resizeSection(1, 60);
    pane().resize(800, 400);
    EXPECT_EQ(items()->columnWidth(1), 60);
    EXPECT_EQ(tipOver(items(), 0, 1), "@iron_sword_of_fire");
    chooseItems(path(QStringLiteral("ItemData.txt")));
    EXPECT_EQ(items()->columnWidth(1), fit);
}

// Qt's fit looks at 1,000 rows unless told otherwise; the longest name here
// is far below them.
TEST_F(NameColumn, FindsTheWidestOfAHundredThousandNames)
{
    QStringList names;
    for (int i = 0; i < 100000; ++i)
        names << (i == 61234 ? QStringLiteral("blade_of_the_sunken_harbour_%1").arg(i) : QStringLiteral("blade_%1").arg(i));
    start(names, 1400);
    EXPECT_EQ(items()->columnWidth(1), qtFit(items(), 1));
}
