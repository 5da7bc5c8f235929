// The reference pane: its lists, the detail box, sorting, insertion into the
// script, the filter line and typing in a list, the HTML pages and the
// location choosers.
#include "support/fifo.h"
#include "support/reference_pane_driver.h"
#include "support/run_command.h"
#include "support/window_fixture.h"

#include "app/app_ids.h"
#include "editor/colour_table.h"
#include "editor/editor_ids.h"
#include "platform/command_router.h"
#include "reference/ai_form_view.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <algorithm>
#include <map>
#include <string>

namespace {

const QStringList kTabs{QStringLiteral("Item"), QStringLiteral("NPC"), QStringLiteral("HTML")};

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
    ReferencePaneDriver refs() { return ReferencePaneDriver(pane()); }
    void waitForLists() { ASSERT_TRUE(waitForReferenceLoads(pane())); }

    // Config > Item Data Path, choosing the file it has again.
    void reloadItems()
    {
        m_prompts.fileAnswers.push_back(m_profile.readString(QStringLiteral("OPTION"), QStringLiteral("ItemData")));
        window().router().execute(ids::ID_CONFIG_ITEMDATA);
        waitForLists();
    }

    // An item file of these names, with the IDs 1, 2, 3, ... in that order.
    QString itemFile(const QStringList& names)
    {
        QStringList lines;
        for (qsizetype i = 0; i < names.size(); ++i)
            lines << QStringLiteral("item_begin\tetc\t%1\t[%2]\tprice=1").arg(i + 1).arg(names[i]);
        return dataFile(QStringLiteral("ItemData.txt"), lines);
    }

    void startWithNames(const QStringList& names)
    {
        setLocations(itemFile(names), QString(), QString());
        window();
        pane().resize(427, 300);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }

    static void keys(QWidget* widget, const QString& text) { ReferencePaneDriver::typeKeys(widget, text); }

    // What the script shows `word` as, with colouring on; the script is
    // put back as it was.
    TokenClass shownAs(const QString& word)
    {
        const QString before = editor().toPlainText();
        const bool colouring = commandStateOf(editor(), ids::ID_CONFIG_COLORIZE)->checked == true;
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
};

} // namespace

TEST_F(ReferencePane, ListsTheRecordsWithTheirColumns)
{
    startWithSamples();
    EXPECT_EQ(refs().column(0), (QStringList{QStringLiteral("100"), QStringLiteral("9"), QStringLiteral("10")}));
    EXPECT_EQ(refs().column(1),
              (QStringList{QStringLiteral("@small_potion"), QStringLiteral("@Zweihander"), QStringLiteral("@leather_cap")}));
    refs().chooseTab(QStringLiteral("NPC"));
    EXPECT_EQ(refs().headings(), (QStringList{QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Class"),
                                              QStringLiteral("Level"), QStringLiteral("Race")}));
    EXPECT_EQ(refs().list()->columnWidth(3), 42);
    EXPECT_EQ(refs().column(4), QStringList{QStringLiteral("human")});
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
    const QString item = QStringLiteral("Item"), npc = QStringLiteral("NPC");
    EXPECT_TRUE(refs().list(item)->isVisible());
    EXPECT_FALSE(refs().list(npc)->isVisible());
    // The list's column of 200 x 260 at (10, 32) starts with the filter line
    // and its count; the list fills the rest of it, 4 pixels below them.
    const QRect filter = refs().filter()->geometry();
    const QRect count = refs().count()->geometry();
    EXPECT_EQ(filter.topLeft(), QPoint(10, 32));
    EXPECT_EQ(count.top(), 32);
    EXPECT_EQ(count.right(), 209);
    EXPECT_LT(filter.right(), count.left());
    EXPECT_GT(filter.width(), 100);
    EXPECT_EQ(refs().list()->geometry(), QRect(10, filter.bottom() + 5, 200, 292 - (filter.bottom() + 5)));
    EXPECT_EQ(refs().detailBox()->geometry(), QRect(217, 32, 200, 260));

    refs().clickRow(0);
    EXPECT_FALSE(refs().detail().isEmpty());
    refs().chooseTab(npc);
    EXPECT_FALSE(refs().list(item)->isVisible());
    EXPECT_TRUE(refs().list(npc)->isVisible());
    EXPECT_FALSE(refs().filter(item)->isVisible());
    EXPECT_TRUE(refs().filter(npc)->isVisible());
    EXPECT_EQ(refs().filter(npc)->geometry().topLeft(), QPoint(10, 32));
    EXPECT_EQ(refs().list(npc)->geometry(), refs().list(item)->geometry());
    EXPECT_TRUE(refs().detail().isEmpty()) << "a tab change empties the box";
}

// F6 goes round the script, the shown filter line and the shown list, as
// they stand from left to right and top to bottom; Shift+F6 the other way.
// From the tabs or the detail box it goes on as from the list.
TEST_F(ReferencePane, F6GoesRoundTheScriptTheFilterAndTheList)
{
    startWithSamples();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    for (const QString& tab : kTabs) {
        SCOPED_TRACE(tab.toStdString());
        refs().chooseTab(tab);
        QWidget* filter = refs().filter();
        QWidget* list = refs().list();
        const std::map<QWidget*, std::string> names = {{&editor(), "script"}, {filter, "filter"}, {list, "list"},
                                                         {refs().detailBox(), "box"}, {refs().tabs(), "tabs"}};
        const auto widget = [&names](const std::string& name) {
            return std::find_if(names.begin(), names.end(), [&name](const auto& n) { return n.second == name; })->first;
        };
        const struct {
            std::string from;
            bool back;
            std::string to;
        } steps[] = {
            {"script", false, "filter"}, {"filter", false, "list"}, {"list", false, "script"},
            {"script", true, "list"},    {"list", true, "filter"},  {"filter", true, "script"},
            {"box", false, "script"},    {"box", true, "list"},     {"tabs", false, "script"},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE((step.back ? "Shift+F6 from " : "F6 from ") + step.from);
            widget(step.from)->setFocus(Qt::OtherFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), widget(step.from));
            QTest::keyClick(widget(step.from), Qt::Key_F6, step.back ? Qt::ShiftModifier : Qt::NoModifier);
            const auto now = names.find(QApplication::focusWidget());
            EXPECT_EQ(now == names.end() ? "elsewhere" : now->second, step.to);
        }
    }
    // The filter's text is chosen as F6 reaches it, so typing replaces it.
    refs().chooseTab(QStringLiteral("Item"));
    refs().filter()->setText(QStringLiteral("old"));
    editor().setFocus();
    QTest::keyClick(&editor(), Qt::Key_F6);
    keys(QApplication::focusWidget(), QStringLiteral("cap"));
    EXPECT_EQ(refs().filter()->text(), QStringLiteral("cap"));
    EXPECT_EQ(refs().column(1), QStringList{QStringLiteral("@leather_cap")});
}

// F6 from the filter line lands on the shown list, on a row the arrows move from.
TEST_F(ReferencePane, F6LandsOnTheShownListWithACurrentRow)
{
    startWithSamples();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    const auto selectedRows = [this] {
        QList<int> rows;
        for (const QModelIndex& index : refs().list()->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    };
    const auto intoThePane = [this] {
        editor().setFocus();
        QTest::keyClick(&editor(), Qt::Key_F6);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    };

    intoThePane();
    EXPECT_EQ(QApplication::focusWidget(), refs().list());
    EXPECT_EQ(refs().list()->currentIndex().row(), 0);
    EXPECT_EQ(selectedRows(), QList<int>{0});
    EXPECT_EQ(refs().detail(), QStringLiteral("item_begin\npotion\n100\n[small_potion]\nprice=20"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(selectedRows(), QList<int>{1}) << "the arrows start at the shown row";

    intoThePane();
    EXPECT_EQ(selectedRows(), QList<int>{1}) << "a chosen row stays chosen";

    refs().chooseTab(QStringLiteral("NPC"));
    intoThePane();
    EXPECT_EQ(QApplication::focusWidget(), refs().list());
    EXPECT_EQ(selectedRows(), QList<int>{0});

    refs().chooseTab(QStringLiteral("HTML"));
    intoThePane();
    EXPECT_EQ(QApplication::focusWidget(), refs().list()) << "an empty list takes the focus too";
    EXPECT_FALSE(refs().list()->currentIndex().isValid());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_TRUE(editor().hasFocus());
}

TEST_F(ReferencePane, SelectingARowShowsItsFieldsOnePerLine)
{
    startWithSamples();
    refs().chooseTab(QStringLiteral("NPC"));
    refs().clickRow(0);
    EXPECT_EQ(refs().detail(), QStringLiteral("npc_begin\nguard\n1001\n[village_guard]\nlevel=20\na\nb\nc\nd\nrace=human"));
}

TEST_F(ReferencePane, HeaderClicksSortAscendingDescendingAscending)
{
    startWithSamples();
    refs().clickHeader(0);
    EXPECT_EQ(refs().column(0), (QStringList{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100")}));
    refs().clickHeader(0);
    EXPECT_EQ(refs().column(0), (QStringList{QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("9")}));
    refs().clickHeader(0);
    EXPECT_EQ(refs().column(0), (QStringList{QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100")}));

    refs().clickHeader(1); // another column starts ascending
    EXPECT_EQ(refs().column(1),
              (QStringList{QStringLiteral("@Zweihander"), QStringLiteral("@leather_cap"), QStringLiteral("@small_potion")}))
        << "code-unit order: upper case first";

    // A reload keeps the last sorted column: the next click on it descends.
    reloadItems();
    refs().clickHeader(1);
    EXPECT_EQ(refs().column(1),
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

    refs().clickHeader(0); // 9, 10, 100: the double-click takes the selected row
    refs().clickRow(0);
    refs().doubleClickRow(2);
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("GiveItem(x, @small_potion);"))
        << "the row under the pointer was selected by the click";
    EXPECT_TRUE(editor().hasFocus());
    EXPECT_EQ(editor().colourAt(13), ColourPair({coloursOf(TokenClass::ItemName).foreground,
                                                 coloursOf(TokenClass::ItemName).background}));
    editor().undo();
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("GiveItem(x, OLD);"));

    // A filter that leaves no row leaves none chosen.
    refs().filter()->setText(QStringLiteral("nothing like it"));
    ASSERT_EQ(refs().rowCount(), 0);
    refs().doubleClickBelowTheRows();
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("GiveItem(x, OLD);")) << "no row, nothing inserted";
    EXPECT_TRUE(editor().hasFocus());
}

TEST_F(ReferencePane, EachInsertionIsAnUndoStepOfItsOwnBetweenTypedText)
{
    startWithSamples();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    editor().setFocus();
    type(QStringLiteral("abc "));
    refs().doubleClickRow(0);
    type(QStringLiteral(" x"));
    refs().doubleClickRow(2);
    refs().doubleClickRow(1);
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
    for (const QString& tab : kTabs) {
        refs().chooseTab(tab);
        // A folder that does not exist lists nothing, silently.
        EXPECT_EQ(refs().rowCount(), 0) << tab.toStdString();
    }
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
    EXPECT_EQ(refs().rowCount(), 0);
    refs().chooseTab(QStringLiteral("NPC"));
    EXPECT_EQ(refs().rowCount(), 0);

    // The pages change after the scan: one becomes a FIFO, one huge.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("html/b.htm"))));
    Fifo page(path(QStringLiteral("html/b.htm")));
    ASSERT_TRUE(page.made());
    QFile bigPage(path(QStringLiteral("html/c.htm")));
    ASSERT_TRUE(bigPage.open(QIODevice::ReadWrite));
    ASSERT_TRUE(bigPage.resize(qint64(64) << 30));
    bigPage.close();
    refs().chooseTab(QStringLiteral("HTML"));
    refs().clickRow(0);
    EXPECT_EQ(refs().detail(), QStringLiteral("<p>page</p>"));
    m_prompts.messages.clear();
    refs().clickRow(1);
    refs().clickRow(2);
    EXPECT_EQ(m_prompts.messages,
              (QStringList{QStringLiteral("Cannot open b.htm: not a regular file."),
                           QStringLiteral("Cannot open b.htm: not a regular file."), // losing the selection
                           QStringLiteral("c.htm is too large: at most 512 MiB can be read.")}));
    EXPECT_EQ(refs().detail(), QStringLiteral("<p>page</p>")) << "the box keeps its text";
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
    EXPECT_EQ(refs().column(0), (QStringList{QStringLiteral("100"), QStringLiteral("9"), QStringLiteral("10")}));
    EXPECT_EQ(refs().column(1), (QStringList{QStringLiteral("@small_potion"), QStringLiteral("@Zwe"), QStringLiteral("@leather_cap")}))
        << "the line ends at the zero; the name loses its last character as any name does";
    EXPECT_EQ(shownAs(QStringLiteral("@leather_cap")), TokenClass::ItemName);
    refs().clickRow(1);
    EXPECT_EQ(refs().detail(), QStringLiteral("item_begin\nweapon\n9\n[Zwei"));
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
    refs().chooseTab(QStringLiteral("HTML"));
    EXPECT_EQ(refs().column(0), (QStringList{QStringLiteral("A.htm"), QStringLiteral("a.htm"), QStringLiteral("b.htm"),
                                            QStringLiteral("c.HTML")}));
    EXPECT_EQ(shownAs(QStringLiteral("\"b.htm\"")), TokenClass::HtmlName);
    refs().clickHeader(0);
    EXPECT_EQ(refs().column(0).front(), QStringLiteral("c.HTML")) << "the first click reverses the scan's order";
    refs().clickHeader(0);
    EXPECT_EQ(refs().column(0).front(), QStringLiteral("A.htm"));

    refs().clickRow(2);
    EXPECT_EQ(refs().detail(), QStringLiteral("<p>b</p>"));
    refs().clickRow(0);
    EXPECT_EQ(refs().detail(), QString()) << "a page of only the mark";
    refs().clickRow(1);
    EXPECT_EQ(refs().detail(), QStringLiteral("ab")) << "the odd last byte is dropped";
    m_prompts.messages.clear();
    refs().clickRow(3);
    EXPECT_EQ(m_prompts.messages, QStringList{QStringLiteral("c.HTML is not a Unicode Text File!!!")});
    EXPECT_EQ(refs().detail(), QStringLiteral("ab")) << "the box keeps its text";
    refs().clickRow(2);
    EXPECT_EQ(m_prompts.messages.size(), 2) << "the row losing the selection reads its page again";

    refs().doubleClickRow(2);
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("\"b.htm\""));
}

// A name on screen before its list loads is coloured at the next tick after
// the load, though nothing scrolled.
TEST_F(ReferencePane, NamesOnScreenAreColouredOnceTheirListLoads)
{
    startWithSamples();
    editor().setColorizing(true);
    editor().setPlainText(QStringLiteral("int @only"));
    editor().OnTimer();
    ASSERT_EQ(editor().colourAt(0).foreground, coloursOf(TokenClass::Keyword).foreground) << "the tick ran";
    ASSERT_EQ(editor().colourAt(4).background, kWhite);

    m_prompts.fileAnswers.push_back(dataFile(QStringLiteral("other.txt"), {QStringLiteral("x\tt\t1\t[only]")}));
    window().router().execute(ids::ID_CONFIG_ITEMDATA);
    waitForLists();
    editor().OnTimer();
    EXPECT_EQ(editor().colourAt(4).background, coloursOf(TokenClass::ItemName).background);
}

TEST_F(ReferencePane, ChoosersStoreTheirChoiceOrChangeNothing)
{
    startWithSamples();
    CommandRouter& router = window().router();
    m_prompts.fileAnswers.push_back(std::nullopt);
    router.execute(ids::ID_CONFIG_ITEMDATA);
    EXPECT_EQ(m_prompts.questions.back(), QStringLiteral("Select item data file"));
    EXPECT_EQ(m_prompts.proposals.back(), path(QStringLiteral("ItemData.txt"))) << "the stored file is proposed";
    EXPECT_EQ(refs().rowCount(), 3) << "Cancel changes nothing";

    const QString other = dataFile(QStringLiteral("other.txt"), {QStringLiteral("x\tt\t1\t[only]")});
    m_prompts.fileAnswers.push_back(other);
    router.execute(ids::ID_CONFIG_ITEMDATA);
    waitForLists();
    EXPECT_EQ(m_profile.readString(QStringLiteral("OPTION"), QStringLiteral("ItemData")), other);
    EXPECT_EQ(refs().column(1), QStringList{QStringLiteral("@only")});
    EXPECT_EQ(shownAs(QStringLiteral("@small_potion")), TokenClass::Plain) << "the old names are gone";

    // The same file chosen again is read again.
    dataFile(QStringLiteral("other.txt"), {QStringLiteral("x\tt\t1\t[only]"), QStringLiteral("y\tt\t2\t[second]")});
    m_prompts.fileAnswers.push_back(other);
    router.execute(ids::ID_CONFIG_ITEMDATA);
    waitForLists();
    EXPECT_EQ(refs().column(1), (QStringList{QStringLiteral("@only"), QStringLiteral("@second")}));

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
    ASSERT_TRUE(waitForReferenceLoads(*app.mainFrame()->GetReferencePane()));
    EXPECT_EQ(m_prompts.questions,
              (QStringList{QStringLiteral("Select item data file"), QStringLiteral("Select npc data file"),
                           QStringLiteral("Select a Folder in which HTML files burrow")}));
    EXPECT_EQ(ReferencePaneDriver(*app.mainFrame()->GetReferencePane()).rowCount(), 1);
    EXPECT_EQ(m_profile.readString(QStringLiteral("OPTION"), QStringLiteral("NPCData"), QStringLiteral("absent")),
              QStringLiteral("absent")) << "a cancelled chooser stores nothing";
}

namespace {

const QStringList kNames{QStringLiteral("old sword"), QStringLiteral("Old Shield"), QStringLiteral("강철검"),
                         QStringLiteral("철검"),      QStringLiteral("ban"),        QStringLiteral("banana"),
                         QStringLiteral("Banana split"), QStringLiteral("pot")};

} // namespace

TEST_F(ReferencePane, TheFilterLineNarrowsTheRowsSortedAndCounted)
{
    startWithNames(kNames);
    QLineEdit* filter = refs().filter();
    QLabel* count = refs().count();
    EXPECT_EQ(count->text(), QStringLiteral("8 of 8"));
    refs().clickRow(5);

    keys(filter, QStringLiteral("BAN"));
    EXPECT_EQ(refs().column(1), (QStringList{QStringLiteral("@ban"), QStringLiteral("@banana"), QStringLiteral("@Banana split")}));
    EXPECT_EQ(count->text(), QStringLiteral("3 of 8"));
    EXPECT_EQ(refs().chosen(1), QStringLiteral("@banana")) << "the chosen row stays chosen while shown";

    refs().clickHeader(1);
    EXPECT_EQ(refs().column(1), (QStringList{QStringLiteral("@Banana split"), QStringLiteral("@ban"), QStringLiteral("@banana")}));
    refs().clickRow(0);
    EXPECT_TRUE(refs().detail().contains(QStringLiteral("[Banana split]")));
    refs().clickHeader(0);
    EXPECT_EQ(refs().column(0), (QStringList{QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}));
    refs().clickHeader(0);
    EXPECT_EQ(refs().column(0), (QStringList{QStringLiteral("7"), QStringLiteral("6"), QStringLiteral("5")}));

    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_EQ(filter->text(), QString());
    EXPECT_EQ(count->text(), QStringLiteral("8 of 8"));
    EXPECT_EQ(refs().column(0), (QStringList{QStringLiteral("8"), QStringLiteral("7"), QStringLiteral("6"), QStringLiteral("5"),
                                            QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}))
        << "the whole list in the order of the last click";
    EXPECT_EQ(refs().chosen(1), QStringLiteral("@Banana split"));

    keys(filter, QStringLiteral("철검"));
    EXPECT_EQ(refs().column(1), (QStringList{QStringLiteral("@철검"), QStringLiteral("@강철검")}));
    EXPECT_TRUE(refs().list()->selectionModel()->selectedRows().isEmpty()) << "a row filtered away is no longer chosen";
    EXPECT_TRUE(refs().detail().contains(QStringLiteral("[Banana split]"))) << "the box keeps its text";

    filter->clear();
    keys(filter, QStringLiteral("@o"));
    EXPECT_EQ(refs().column(1), (QStringList{QStringLiteral("@Old Shield"), QStringLiteral("@old sword")}))
        << "the text is matched as the name is shown";
    filter->clear();
    keys(filter, QStringLiteral("d s"));
    EXPECT_EQ(refs().column(1), (QStringList{QStringLiteral("@Old Shield"), QStringLiteral("@old sword")}));

    filter->clear();
    keys(filter, QStringLiteral("7"));
    EXPECT_EQ(refs().column(1), QStringList{QStringLiteral("@Banana split")}) << "a number finds the ID too";
    reloadItems();
    EXPECT_EQ(count->text(), QStringLiteral("1 of 8")) << "a reload keeps the filter";
    QTest::keyClick(filter, Qt::Key_Backspace);
    EXPECT_EQ(count->text(), QStringLiteral("8 of 8"));
    refs().chooseTab(QStringLiteral("NPC"));
    EXPECT_EQ(refs().count()->text(), QStringLiteral("0 of 0")) << "an empty list";
}

// A filter that leaves its own list empty names the other tabs whose lists
// the same text would keep rows of, and how many.
TEST_F(ReferencePane, AnEmptyFilteredListNamesTheOtherTabsWithHits)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("html"));
    writeFile(QStringLiteral("html/guard_post.htm"), scriptBytes(QStringLiteral("<p>post</p>")));
    writeFile(QStringLiteral("html/ferry.htm"), scriptBytes(QStringLiteral("<p>ferry</p>")));
    startWithSamples();
    pane().resize(600, 300); // a column of 286 pixels
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    QLabel* count = refs().count();
    const struct {
        QString filter;
        QString count;
    } rows[] = {
        {QStringLiteral("guard"), QStringLiteral("0 of 3 (NPC: 1, HTML: 1)")},
        {QStringLiteral("village"), QStringLiteral("0 of 3 (NPC: 1)")},
        {QStringLiteral("1001"), QStringLiteral("0 of 3 (NPC: 1)")}, // an ID
        {QStringLiteral("ferry"), QStringLiteral("0 of 3 (HTML: 1)")},
        {QStringLiteral("cap"), QStringLiteral("1 of 3")}, // hits here: nothing else is said
        {QStringLiteral("nowhere"), QStringLiteral("0 of 3")},
        {QString(), QStringLiteral("3 of 3")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.filter.toStdString());
        refs().filter()->setText(row.filter);
        EXPECT_EQ(count->text().toStdString(), row.count.toStdString());
        // Its room grows with it; the filter line keeps the rest.
        EXPECT_GE(count->width(), count->fontMetrics().horizontalAdvance(count->text()));
        EXPECT_LT(refs().filter()->geometry().right(), count->geometry().left());
        EXPECT_EQ(count->geometry().right(), 10 + 286 - 1);
    }

    // The other lists' own changes are counted too.
    refs().filter()->setText(QStringLiteral("guard"));
    m_prompts.fileAnswers.push_back(dataFile(QStringLiteral("more.txt"),
                                             {QStringLiteral("n\tguard\t1\t[guard_a]"), QStringLiteral("n\tguard\t2\t[guard_b]")}));
    window().router().execute(ids::ID_CONFIG_NPCDATA);
    waitForLists();
    EXPECT_EQ(count->text().toStdString(), "0 of 3 (NPC: 2, HTML: 1)");

    // A narrow pane cuts the count, which its tip then tells whole; the
    // filter line keeps a quarter of the column.
    pane().resize(227, 300);
    EXPECT_TRUE(count->text().startsWith(QStringLiteral("0 of 3 (N"))) << count->text().toStdString();
    EXPECT_EQ(count->toolTip().toStdString(), "0 of 3 (NPC: 2, HTML: 1)");
    EXPECT_GE(refs().filter()->width(), 100 / 4);
    pane().resize(600, 300);
    EXPECT_EQ(count->toolTip(), QString());
    refs().chooseTab(QStringLiteral("NPC"));
    EXPECT_EQ(refs().count()->text(), QStringLiteral("2 of 2")) << "each tab keeps its own filter";
}

TEST_F(ReferencePane, EnterInsertsTheChosenRowAsADoubleClickDoes)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("html"));
    writeFile(QStringLiteral("html/gate.htm"), scriptBytes(QStringLiteral("<p>gate</p>")));
    setLocations(itemFile(kNames), QString(), path(QStringLiteral("html/")));
    window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    QWidget* list = refs().list();

    list->setFocus(Qt::TabFocusReason); // the first row becomes the chosen one
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("@Old Shield"));
    EXPECT_TRUE(editor().hasFocus());

    refs().doubleClickRow(7);
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("@Old Shield@pot")) << "a double-click inserts once";
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("@Old Shield@pot@pot"));

    // From the filter line, Enter goes to the list; there Enter inserts.
    refs().typeInFilter(QStringLiteral("nana"));
    QTest::keyClick(refs().filter(), Qt::Key_Return);
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("@Old Shield@pot@pot"));
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(refs().current(1), QStringLiteral("@banana"));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("@Old Shield@pot@pot@banana"));

    refs().typeInFilter(QStringLiteral("x"));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("@Old Shield@pot@pot@banana")) << "no row shown, nothing inserted";
    EXPECT_TRUE(editor().hasFocus());

    refs().chooseTab(QStringLiteral("HTML"));
    refs().clickRow(0);
    QTest::keyClick(refs().list(), Qt::Key_Return);
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("@Old Shield@pot@pot@banana\"gate.htm\""));
}

TEST_F(ReferencePane, TypingInAListGoesToTheNextNameStartingWithTheLetters)
{
    const int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(60000); // letters in one go, however slow the run
    startWithNames(kNames);
    QWidget* list = refs().list();
    const auto again = [this, list] { // leaving the list ends a search
        editor().setFocus();
        list->setFocus(Qt::TabFocusReason);
    };
    again();
    ASSERT_EQ(refs().current(1), QStringLiteral("@old sword"));

    keys(list, QStringLiteral("o"));
    EXPECT_EQ(refs().current(1), QStringLiteral("@Old Shield")) << "the next row, whatever the case";
    keys(list, QStringLiteral("o"));
    EXPECT_EQ(refs().current(1), QStringLiteral("@old sword")) << "the same letter again goes round";

    again();
    keys(list, QStringLiteral("ban"));
    EXPECT_EQ(refs().current(1), QStringLiteral("@ban"));
    keys(list, QStringLiteral("ana"));
    EXPECT_EQ(refs().current(1), QStringLiteral("@banana"));
    keys(list, QStringLiteral(" S"));
    EXPECT_EQ(refs().current(1), QStringLiteral("@Banana split"));
    EXPECT_TRUE(refs().detail().contains(QStringLiteral("[Banana split]"))) << "the row is chosen";
    keys(list, QStringLiteral("x"));
    EXPECT_EQ(refs().current(1), QStringLiteral("@Banana split")) << "no name starts so: the row stays";

    again();
    keys(list, QStringLiteral("@po"));
    EXPECT_EQ(refs().current(1), QStringLiteral("@pot"));
    again();
    keys(list, QStringLiteral("철"));
    EXPECT_EQ(refs().current(1), QStringLiteral("@철검"));
    again();
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("강"));
    QApplication::sendEvent(list, &composed);
    EXPECT_EQ(refs().current(1), QStringLiteral("@강철검")) << "a finished composition is typed letters too";

    // Among the rows shown only.
    refs().typeInFilter(QStringLiteral("ana"));
    again();
    ASSERT_EQ(refs().current(1), QStringLiteral("@banana"));
    keys(list, QStringLiteral("b"));
    EXPECT_EQ(refs().current(1), QStringLiteral("@Banana split"));
    keys(list, QStringLiteral("b"));
    EXPECT_EQ(refs().current(1), QStringLiteral("@banana")) << "\"@ban\" is not shown";
    QApplication::setKeyboardInputInterval(interval);
}

TEST_F(ReferencePane, FilterAndTypingOnAHundredThousandNames)
{
    QStringList names;
    for (int i = 0; i < 100000; ++i)
        names << (i % 3 == 0 ? QStringLiteral("강철검 %1").arg(i * 7919 % 100000) : QStringLiteral("Blade_%1").arg(i));
    startWithNames(names);
    QTreeView* list = refs().list();
    const auto expectedRows = [&names](const QString& text, bool number) {
        int n = 0;
        for (int i = 0; i < names.size(); ++i)
            n += names[i].contains(text, Qt::CaseInsensitive) || (number && QString::number(i + 1).contains(text));
        return n;
    };
    const struct {
        QString text;
        bool number;
    } filters[] = {{QStringLiteral("blade_9"), false}, {QStringLiteral("검 12"), false}, {QStringLiteral("@bLa"), false},
                   {QStringLiteral("4242"), true}, {QStringLiteral("zzz"), false}};
    for (const auto& f : filters) {
        refs().filter()->setText(f.text);
        const int rows = list->model()->rowCount();
        EXPECT_EQ(rows, f.text.startsWith(u'@') ? expectedRows(f.text.mid(1), false) : expectedRows(f.text, f.number))
            << f.text.toStdString();
        EXPECT_EQ(refs().count()->text(), QStringLiteral("%1 of 100000").arg(rows));
    }
    refs().filter()->setText(QStringLiteral("검 99"));
    const int rows = list->model()->rowCount();
    ASSERT_GT(rows, 1);
    list->setFocus(Qt::TabFocusReason);
    keys(list, QStringLiteral("강철검 999"));
    EXPECT_TRUE(refs().current(1).startsWith(QStringLiteral("@강철검 999"))) << refs().current(1).toStdString();
    EXPECT_GT(list->currentIndex().row(), 0);
}

// The filter line came after the box in the focus chain, so Tab from a
// list left the pane and the box could not be reached by the keyboard.
TEST_F(ReferencePane, TabRunsFromTheFilterThroughTheListToTheDetailBox)
{
    startWithSamples();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    for (const QString& tab : kTabs) {
        SCOPED_TRACE(tab.toStdString());
        refs().chooseTab(tab);
        QWidget* list = refs().list();
        list->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(list, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), refs().detailBox());
        QTest::keyClick(refs().detailBox(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), list);
        QTest::keyClick(list, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), refs().filter());
        QTest::keyClick(refs().filter(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), refs().tabs());
    }
}
