// The reference pane: its lists, the detail box, sorting, insertion into the
// script, the HTML pages and the location choosers.
#include "support/fifo.h"
#include "support/window_fixture.h"

#include "app/app_ids.h"
#include "editor/colour_table.h"
#include "platform/command_router.h"
#include "reference/ai_form_view.h"
#include "reference/record_list_model.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTreeView>

namespace {

class ReferencePane : public WindowFixture {
protected:
    // A data file of CR LF lines, UTF-16 with the mark.
    QString dataFile(const QString& name, const QStringList& lines)
    {
        return writeFile(name, scriptBytes(lines.join(QStringLiteral("\r\n"))));
    }

    void setLocations(const QString& items, const QString& npcs, const QString& html)
    {
        const QString option = QStringLiteral("OPTION");
        m_profile.writeString(option, QStringLiteral("ItemData"), items);
        m_profile.writeString(option, QStringLiteral("NPCData"), npcs);
        m_profile.writeString(option, QStringLiteral("HtmlFile"), html);
    }

    void startWithSamples()
    {
        const QString items = dataFile(QStringLiteral("ItemData.txt"),
                                       {QStringLiteral("item_begin\tpotion\t100\t[small_potion]\tprice=20"),
                                        QStringLiteral("item_begin\tweapon\t9\t[Zweihander]\tprice=900"),
                                        QStringLiteral("item_begin\tarmor\t10\t[leather_cap]\tprice=50")});
        const QString npcs = dataFile(QStringLiteral("NPCData.txt"),
                                      {QStringLiteral("npc_begin\tguard\t1001\t[village_guard]\tlevel=20\ta\tb\tc\td\trace=human")});
        QDir(m_dir.path()).mkdir(QStringLiteral("html"));
        setLocations(items, npcs, path(QStringLiteral("html/")));
        window();
        pane().resize(427, 300);
    }

    CAIFormView& pane() { return *window().GetReferencePane(); }

    // What the script shows `word` as, with colouring on; the script is
    // put back as it was.
    TokenClass shownAs(const QString& word)
    {
        const QString before = editor().toPlainText();
        const bool colouring = editor().isColorizing();
        editor().setColorizing(true);
        editor().setPlainText(word);
        editor().moveCursor(QTextCursor::Start);
        editor().colorizeCaretLine();
        const ColourPair shown = editor().colourAt(0);
        editor().setPlainText(before);
        editor().setColorizing(colouring);
        for (TokenClass c : {TokenClass::ItemName, TokenClass::NpcName, TokenClass::HtmlName, TokenClass::String})
            if (shown.foreground == coloursOf(c).foreground && shown.background == coloursOf(c).background)
                return c;
        return TokenClass::Plain;
    }

    QStringList column(QTreeView* list, int c)
    {
        QStringList out;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            out << list->model()->index(row, c).data().toString();
        return out;
    }

    void selectRow(QTreeView* list, int row)
    {
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // A double-click as a mouse gives it: a click, then the double-click.
    void doubleClickRow(QTreeView* list, int row)
    {
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
};

} // namespace

TEST_F(ReferencePane, ListsTheRecordsWithTheirColumns)
{
    startWithSamples();
    EXPECT_EQ(column(pane().m_listItem, 0), (QStringList{QStringLiteral("100"), QStringLiteral("9"), QStringLiteral("10")}));
    EXPECT_EQ(column(pane().m_listItem, 1),
              (QStringList{QStringLiteral("@small_potion"), QStringLiteral("@Zweihander"), QStringLiteral("@leather_cap")}));
    QStringList headings;
    for (int c = 0; c < 5; ++c)
        headings << pane().m_listNPC->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headings, (QStringList{QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Class"),
                                     QStringLiteral("Level"), QStringLiteral("Race")}));
    EXPECT_EQ(pane().m_listNPC->columnWidth(3), 42);
    EXPECT_EQ(column(pane().m_listNPC, 4), QStringList{QStringLiteral("human")});
    EXPECT_EQ(shownAs(QStringLiteral("@Zweihander")), TokenClass::ItemName);
    EXPECT_EQ(shownAs(QStringLiteral("@village_guard")), TokenClass::NpcName);
    EXPECT_TRUE(m_prompts.messages.isEmpty());
}

TEST_F(ReferencePane, TabsShowOneListAndArrangeItWithTheBox)
{
    startWithSamples();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    pane().resize(427, 300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pane().m_listItem->isVisible());
    EXPECT_FALSE(pane().m_listNPC->isVisible());
    EXPECT_EQ(pane().m_listItem->geometry(), QRect(10, 32, 200, 260));
    EXPECT_EQ(pane().m_editInfo->geometry(), QRect(217, 32, 200, 260));

    selectRow(pane().m_listItem, 0);
    EXPECT_FALSE(pane().m_editInfo->toPlainText().isEmpty());
    pane().m_tabData->setCurrentIndex(1);
    EXPECT_FALSE(pane().m_listItem->isVisible());
    EXPECT_TRUE(pane().m_listNPC->isVisible());
    EXPECT_EQ(pane().m_listNPC->geometry(), QRect(10, 32, 200, 260));
    EXPECT_TRUE(pane().m_editInfo->toPlainText().isEmpty()) << "a tab change empties the box";
}

// F6 from the editor lands on the shown list, on a row the arrows move from.
TEST_F(ReferencePane, F6LandsOnTheShownListWithACurrentRow)
{
    startWithSamples();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    const auto selectedRows = [](QTreeView* list) {
        QList<int> rows;
        for (const QModelIndex& index : list->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    };
    const auto intoThePane = [this] {
        editor().setFocus();
        QTest::keyClick(&editor(), Qt::Key_F6);
    };

    intoThePane();
    EXPECT_EQ(QApplication::focusWidget(), pane().m_listItem);
    EXPECT_EQ(pane().m_listItem->currentIndex().row(), 0);
    EXPECT_EQ(selectedRows(pane().m_listItem), QList<int>{0});
    EXPECT_EQ(pane().m_editInfo->toPlainText(), QStringLiteral("item_begin\npotion\n100\n[small_potion]\nprice=20"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(selectedRows(pane().m_listItem), QList<int>{1}) << "the arrows start at the shown row";

    intoThePane();
    EXPECT_EQ(selectedRows(pane().m_listItem), QList<int>{1}) << "a chosen row stays chosen";

    pane().m_tabData->setCurrentIndex(1);
    intoThePane();
    EXPECT_EQ(QApplication::focusWidget(), pane().m_listNPC);
    EXPECT_EQ(selectedRows(pane().m_listNPC), QList<int>{0});

    pane().m_tabData->setCurrentIndex(2);
    intoThePane();
    EXPECT_EQ(QApplication::focusWidget(), pane().m_listHtml) << "an empty list takes the focus too";
    EXPECT_FALSE(pane().m_listHtml->currentIndex().isValid());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_TRUE(editor().hasFocus());
}

TEST_F(ReferencePane, SelectingARowShowsItsFieldsOnePerLine)
{
    startWithSamples();
    selectRow(pane().m_listNPC, 0);
    EXPECT_EQ(pane().m_editInfo->toPlainText(),
              QStringLiteral("npc_begin\nguard\n1001\n[village_guard]\nlevel=20\na\nb\nc\nd\nrace=human"));
}

TEST_F(ReferencePane, HeaderClicksSortAscendingDescendingAscending)
{
    startWithSamples();
    QTreeView* list = pane().m_listItem;
    pane().OnColumnclickListItem(0);
    EXPECT_EQ(column(list, 0), (QStringList{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100")}));
    pane().OnColumnclickListItem(0);
    EXPECT_EQ(column(list, 0), (QStringList{QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("9")}));
    pane().OnColumnclickListItem(0);
    EXPECT_EQ(column(list, 0), (QStringList{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100")}));

    list->header()->sectionClicked(1); // a real header click: another column starts ascending
    EXPECT_EQ(column(list, 1),
              (QStringList{QStringLiteral("@Zweihander"), QStringLiteral("@leather_cap"), QStringLiteral("@small_potion")}))
        << "code-unit order: upper case first";

    // A reload keeps the last sorted column: the next click on it descends.
    pane().LoadItemData();
    pane().OnColumnclickListItem(1);
    EXPECT_EQ(column(list, 1),
              (QStringList{QStringLiteral("@small_potion"), QStringLiteral("@leather_cap"), QStringLiteral("@Zweihander")}));
}

TEST_F(ReferencePane, DoubleClickInsertsTheNameAsOneUndoStep)
{
    m_profile.writeInt(QStringLiteral("OPTION"), QStringLiteral("Colorize"), 1);
    startWithSamples();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    editor().setPlainText(QStringLiteral("GiveItem(x, OLD);"));
    QTextCursor c = editor().textCursor();
    c.setPosition(12);
    c.setPosition(15, QTextCursor::KeepAnchor);
    editor().setTextCursor(c);

    pane().OnColumnclickListItem(0); // 9, 10, 100: the double-click takes the selected row
    selectRow(pane().m_listItem, 0);
    const QRect row = pane().m_listItem->visualRect(pane().m_listItem->model()->index(2, 0));
    // A double-click as a mouse gives it: a click, then the double-click.
    QTest::mouseClick(pane().m_listItem->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(pane().m_listItem->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("GiveItem(x, @small_potion);"))
        << "the row under the pointer was selected by the click";
    EXPECT_TRUE(editor().hasFocus());
    EXPECT_EQ(editor().colourAt(13), ColourPair({coloursOf(TokenClass::ItemName).foreground,
                                                 coloursOf(TokenClass::ItemName).background}));
    editor().undo();
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("GiveItem(x, OLD);"));

    pane().m_listItem->clearSelection();
    pane().OnDblclkListItem();
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("GiveItem(x, OLD);")) << "no row, nothing inserted";
    EXPECT_TRUE(editor().hasFocus());
}

TEST_F(ReferencePane, EachInsertionIsAnUndoStepOfItsOwnBetweenTypedText)
{
    startWithSamples();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    editor().setFocus();
    type(QStringLiteral("abc "));
    doubleClickRow(pane().m_listItem, 0);
    type(QStringLiteral(" x"));
    doubleClickRow(pane().m_listItem, 2);
    doubleClickRow(pane().m_listItem, 1);
    type(QStringLiteral("yz"));
    const QStringList afterEachUndo{
        QStringLiteral("abc @small_potion x@leather_cap@Zweihander"),
        QStringLiteral("abc @small_potion x@leather_cap"),
        QStringLiteral("abc @small_potion x"),
        QStringLiteral("abc @small_potion"),
        QStringLiteral("abc "),
        QString(),
    };
    ASSERT_EQ(editor().toPlainText(), QStringLiteral("abc @small_potion x@leather_cap@Zweihanderyz"));
    for (const QString& expected : afterEachUndo) {
        QTest::keyClick(&editor(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor().toPlainText().toStdString(), expected.toStdString());
        EXPECT_EQ(editor().textCursor().position(), expected.size()) << "the caret where the undone text began";
    }
}

TEST_F(ReferencePane, LoaderFailuresAreReported)
{
    const QString noMark = writeFile(QStringLiteral("ansi.txt"), QByteArray("a\tb\tc\t[d]"));
    setLocations(path(QStringLiteral("missing.txt")), noMark, path(QStringLiteral("nowhere/")));
    window();
    ASSERT_EQ(m_prompts.messages.size(), 2);
    EXPECT_TRUE(m_prompts.messages[0].startsWith(QStringLiteral("Cannot open missing.txt: ")));
    EXPECT_EQ(m_prompts.messages[1], QStringLiteral("ansi.txt is not a Unicode Text File!!!"));
    EXPECT_EQ(pane().m_listItem->model()->rowCount(), 0);
    EXPECT_EQ(pane().m_listNPC->model()->rowCount(), 0);
    EXPECT_EQ(pane().m_listHtml->model()->rowCount(), 0) << "a folder that does not exist lists nothing, silently";
}

TEST_F(ReferencePane, OnlyRegularFilesOfAReadableSizeAreRead)
{
    // Opening a FIFO for reading would wait for a writer; a file of 64 GiB
    // (sparse: it takes no disk) would be read whole into memory.
    Fifo fifo(path(QStringLiteral("pipe")));
    ASSERT_TRUE(fifo.made());
    ASSERT_TRUE(QFile::link(path(QStringLiteral("pipe")), path(QStringLiteral("ItemData.txt"))));
    QFile huge(path(QStringLiteral("NPCData.txt")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write("\xFF\xFE", 2);
    ASSERT_TRUE(huge.resize(qint64(64) << 30));
    huge.close();
    QDir(m_dir.path()).mkdir(QStringLiteral("html"));
    for (const char* page : {"a.htm", "b.htm", "c.htm"})
        writeFile(QStringLiteral("html/") + QLatin1String(page), scriptBytes(QStringLiteral("<p>page</p>")));
    setLocations(path(QStringLiteral("ItemData.txt")), huge.fileName(), path(QStringLiteral("html/")));
    window();
    EXPECT_EQ(m_prompts.messages,
              (QStringList{QStringLiteral("Cannot open ItemData.txt: not a regular file."),
                           QStringLiteral("NPCData.txt is too large: at most 512 MiB can be read.")}));
    EXPECT_EQ(pane().m_listItem->model()->rowCount(), 0);
    EXPECT_EQ(pane().m_listNPC->model()->rowCount(), 0);

    // The pages change after the scan: one becomes a FIFO, one huge.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("html/b.htm"))));
    Fifo page(path(QStringLiteral("html/b.htm")));
    ASSERT_TRUE(page.made());
    QFile bigPage(path(QStringLiteral("html/c.htm")));
    ASSERT_TRUE(bigPage.open(QIODevice::ReadWrite));
    ASSERT_TRUE(bigPage.resize(qint64(64) << 30));
    bigPage.close();
    pane().m_tabData->setCurrentIndex(2);
    QTreeView* list = pane().m_listHtml;
    selectRow(list, 0);
    EXPECT_EQ(pane().m_editInfo->toPlainText(), QStringLiteral("<p>page</p>"));
    m_prompts.messages.clear();
    selectRow(list, 1);
    selectRow(list, 2);
    EXPECT_EQ(m_prompts.messages,
              (QStringList{QStringLiteral("Cannot open b.htm: not a regular file."),
                           QStringLiteral("Cannot open b.htm: not a regular file."), // losing the selection
                           QStringLiteral("c.htm is too large: at most 512 MiB can be read.")}));
    EXPECT_EQ(pane().m_editInfo->toPlainText(), QStringLiteral("<p>page</p>")) << "the box keeps its text";
}

TEST_F(ReferencePane, AZeroCharacterInADataFileEndsOnlyItsOwnLine)
{
    const QString items = dataFile(QStringLiteral("ItemData.txt"),
                                   {QStringLiteral("item_begin\tpotion\t100\t[small_potion]"),
                                    QStringLiteral("item_begin\tweapon\t9\t[Zwei") + QChar(u'\0')
                                        + QStringLiteral("hander]\tprice=900"),
                                    QStringLiteral("item_begin\tarmor\t10\t[leather_cap]")});
    setLocations(items, QString(), QString());
    window();
    EXPECT_EQ(column(pane().m_listItem, 0), (QStringList{QStringLiteral("100"), QStringLiteral("9"), QStringLiteral("10")}));
    EXPECT_EQ(column(pane().m_listItem, 1),
              (QStringList{QStringLiteral("@small_potion"), QStringLiteral("@Zwe"), QStringLiteral("@leather_cap")}))
        << "the line ends at the zero; the name loses its last character as any name does";
    EXPECT_EQ(shownAs(QStringLiteral("@leather_cap")), TokenClass::ItemName);
    selectRow(pane().m_listItem, 1);
    EXPECT_EQ(pane().m_editInfo->toPlainText(), QStringLiteral("item_begin\nweapon\n9\n[Zwei"));
}

TEST_F(ReferencePane, HtmlPagesListedSortedPreviewedAndInserted)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("html/x.htm")); // a folder: never listed
    writeFile(QStringLiteral("html/b.htm"), scriptBytes(QStringLiteral("<p>b</p>")));
    writeFile(QStringLiteral("html/A.htm"), QByteArray("\xFF\xFE", 2));
    writeFile(QStringLiteral("html/a.htm"), scriptBytes(QStringLiteral("ab")) + "c");
    writeFile(QStringLiteral("html/c.HTML"), QByteArray("no mark"));
    writeFile(QStringLiteral("html/notes.txt"), scriptBytes(QStringLiteral("x")));
    setLocations(QString(), QString(), path(QStringLiteral("html/")));
    window();
    QTreeView* list = pane().m_listHtml;
    EXPECT_EQ(column(list, 0), (QStringList{QStringLiteral("A.htm"), QStringLiteral("a.htm"), QStringLiteral("b.htm"),
                                            QStringLiteral("c.HTML")}));
    EXPECT_EQ(shownAs(QStringLiteral("\"b.htm\"")), TokenClass::HtmlName);
    pane().OnColumnclickListHtml(0);
    EXPECT_EQ(column(list, 0).front(), QStringLiteral("c.HTML")) << "the first click reverses the scan's order";
    pane().OnColumnclickListHtml(0);
    EXPECT_EQ(column(list, 0).front(), QStringLiteral("A.htm"));

    selectRow(list, 2);
    EXPECT_EQ(pane().m_editInfo->toPlainText(), QStringLiteral("<p>b</p>"));
    selectRow(list, 0);
    EXPECT_EQ(pane().m_editInfo->toPlainText(), QString()) << "a page of only the mark";
    selectRow(list, 1);
    EXPECT_EQ(pane().m_editInfo->toPlainText(), QStringLiteral("ab")) << "the odd last byte is dropped";
    m_prompts.messages.clear();
    selectRow(list, 3);
    EXPECT_EQ(m_prompts.messages, QStringList{QStringLiteral("c.HTML is not a Unicode Text File!!!")});
    EXPECT_EQ(pane().m_editInfo->toPlainText(), QStringLiteral("ab")) << "the box keeps its text";
    selectRow(list, 2);
    EXPECT_EQ(m_prompts.messages.size(), 2) << "the row losing the selection reads its page again";

    pane().OnDblclkListHtml();
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("\"b.htm\""));
}

// A name on screen before its list loads is coloured at the next tick after
// the load, though nothing scrolled.
TEST_F(ReferencePane, NamesOnScreenAreColouredOnceTheirListLoads)
{
    startWithSamples();
    editor().setColorizing(true);
    editor().setPlainText(QStringLiteral("@only"));
    editor().OnTimer();
    ASSERT_EQ(editor().colourAt(0).background, kWhite);

    m_prompts.fileAnswers.push_back(dataFile(QStringLiteral("other.txt"), {QStringLiteral("x\tt\t1\t[only]")}));
    window().router().execute(ids::ID_CONFIG_ITEMDATA);
    editor().OnTimer();
    EXPECT_EQ(editor().colourAt(0).background, coloursOf(TokenClass::ItemName).background);
}

TEST_F(ReferencePane, ChoosersStoreTheirChoiceOrChangeNothing)
{
    startWithSamples();
    CommandRouter& router = window().router();
    m_prompts.fileAnswers.push_back(std::nullopt);
    router.execute(ids::ID_CONFIG_ITEMDATA);
    EXPECT_EQ(m_prompts.questions.back(), QStringLiteral("Select item data file"));
    EXPECT_EQ(m_prompts.proposals.back(), path(QStringLiteral("ItemData.txt"))) << "the stored file is proposed";
    EXPECT_EQ(pane().m_listItem->model()->rowCount(), 3) << "Cancel changes nothing";

    const QString other = dataFile(QStringLiteral("other.txt"), {QStringLiteral("x\tt\t1\t[only]")});
    m_prompts.fileAnswers.push_back(other);
    router.execute(ids::ID_CONFIG_ITEMDATA);
    EXPECT_EQ(m_profile.readString(QStringLiteral("OPTION"), QStringLiteral("ItemData")), other);
    EXPECT_EQ(column(pane().m_listItem, 1), QStringList{QStringLiteral("@only")});
    EXPECT_EQ(shownAs(QStringLiteral("@small_potion")), TokenClass::Plain) << "the old names are gone";

    // The same file chosen again is read again.
    dataFile(QStringLiteral("other.txt"), {QStringLiteral("x\tt\t1\t[only]"), QStringLiteral("y\tt\t2\t[second]")});
    m_prompts.fileAnswers.push_back(other);
    router.execute(ids::ID_CONFIG_ITEMDATA);
    EXPECT_EQ(column(pane().m_listItem, 1), (QStringList{QStringLiteral("@only"), QStringLiteral("@second")}));

    QDir(m_dir.path()).mkdir(QStringLiteral("pages"));
    m_prompts.fileAnswers.push_back(path(QStringLiteral("pages")));
    router.execute(ids::ID_CONFIG_HTMLFILE);
    EXPECT_EQ(m_profile.readString(QStringLiteral("OPTION"), QStringLiteral("HtmlFile")), path(QStringLiteral("pages/")));
}

TEST_F(ReferencePane, TheFirstStartAsksForEachMissingLocationInOrder)
{
    const QString items = dataFile(QStringLiteral("ItemData.txt"), {QStringLiteral("x\tt\t1\t[first]")});
    m_prompts.fileAnswers = {items, std::nullopt, std::nullopt};
    CTollivarApp app(m_profile, m_prompts);
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(m_prompts.questions,
              (QStringList{QStringLiteral("Select item data file"), QStringLiteral("Select npc data file"),
                           QStringLiteral("Select a Folder in which HTML files burrow")}));
    EXPECT_EQ(app.mainFrame()->GetReferencePane()->m_listItem->model()->rowCount(), 1);
    EXPECT_EQ(m_profile.readString(QStringLiteral("OPTION"), QStringLiteral("NPCData"), QStringLiteral("absent")),
              QStringLiteral("absent")) << "a cancelled chooser stores nothing";
}
