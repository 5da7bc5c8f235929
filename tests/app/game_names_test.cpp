// The script and the game's names: unknown names marked, the status text,
// F12 and Ctrl+click to a record, and hover tips, on the real window.
#include "support/reference_pane_driver.h"
#include "support/run_command.h"
#include "support/window_fixture.h"

#include "app/app_ids.h"
#include "editor/colour_table.h"
#include "editor/editor_ids.h"
#include "platform/command_router.h"

#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolTip>

namespace {

const QString kScript = QStringLiteral("give(@sword, @nobody, @guard, \"shop.htm\", \"gone.htm\"); // @ghost");

// The data files a test starts with.
enum DataFiles { kNone = 0, kItems = 1, kNpcs = 2, kPages = 4, kAll = kItems | kNpcs | kPages };

class GameNamesInScript : public WindowFixture {
protected:
    QString dataFile(const QString& name, const QStringList& lines)
    {
        return writeFile(name, scriptBytes(lines.join(QStringLiteral("\r\n"))));
    }

    // Items (the sword twice), one NPC and one page; the files of the lists
    // left out of `data` are missing.
    void start(int data = kAll)
    {
        const QString option = QStringLiteral("OPTION");
        if (data & kItems) {
            const QString items = dataFile(QStringLiteral("ItemData.txt"),
                                           {QStringLiteral("item_begin\tweapon\t7\t[sword]\tprice=10"),
                                            QStringLiteral("item_begin\tpotion\t3\t[potion]\tprice=2"),
                                            QStringLiteral("item_begin\tweapon\t2\t[sword]\tprice=99")});
            m_profile.writeString(option, QStringLiteral("ItemData"), items);
        }
        if (data & kNpcs) {
            const QString npcs = dataFile(QStringLiteral("NPCData.txt"),
                                          {QStringLiteral("npc_begin\tguard\t1001\t[guard]\tlevel=20")});
            m_profile.writeString(option, QStringLiteral("NPCData"), npcs);
        }
        if (data & kPages) {
            QDir(m_dir.path()).mkdir(QStringLiteral("html"));
            writeFile(QStringLiteral("html/shop.htm"), scriptBytes(QStringLiteral("<html>\r\n<b>Shop</b>\r\n</html>")));
            m_profile.writeString(option, QStringLiteral("HtmlFile"), path(QStringLiteral("html/")));
        }
        m_profile.writeInt(option, QStringLiteral("Colorize"), 1);
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        editor().setPlainText(kScript);
        editor().setFocus();
        editor().OnTimer();
    }

    int at(const QString& word) { return int(kScript.indexOf(word)); }
    void caretAt(int position)
    {
        QTextCursor cursor = editor().textCursor();
        cursor.setPosition(position);
        editor().setTextCursor(cursor);
    }
    ReferencePaneDriver refs() { return ReferencePaneDriver(*window().GetReferencePane()); }
    QString message() { return window().statusBar()->currentMessage(); }
};

} // namespace

TEST_F(GameNamesInScript, UnknownNamesAreUnderlinedAndKnownOnesKeepTheirColours)
{
    start();
    EXPECT_FALSE(editor().markedAt(at("@sword") + 2));
    EXPECT_TRUE(editor().markedAt(at("@nobody")));
    EXPECT_TRUE(editor().markedAt(at("@nobody") + 6));
    EXPECT_FALSE(editor().markedAt(at("@nobody") + 7)) << "the comma after it";
    EXPECT_FALSE(editor().markedAt(at("@guard") + 1));
    EXPECT_FALSE(editor().markedAt(at("\"shop.htm\"") + 1));
    EXPECT_TRUE(editor().markedAt(at("\"gone.htm\"") + 1));
    EXPECT_FALSE(editor().markedAt(at("@ghost") + 1)) << "comments hold no names";
    // The colours are those of any colouring.
    EXPECT_EQ(editor().colourAt(at("@sword")).background, coloursOf(TokenClass::ItemName).background);
    EXPECT_EQ(editor().colourAt(at("@nobody")).foreground, kBlack);
    EXPECT_EQ(editor().colourAt(at("\"gone.htm\"")).foreground, coloursOf(TokenClass::String).foreground);
    EXPECT_FALSE(editor().buffer().isModified());
    EXPECT_FALSE(editor().document()->isUndoAvailable());

    // The wavy underline is what the layout draws.
    const QTextBlock block = editor().document()->firstBlock();
    bool wave = false;
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (range.start <= at("@nobody") && at("@nobody") < range.start + range.length
            && range.format.underlineStyle() == QTextCharFormat::WaveUnderline)
            wave = range.format.underlineColor() == QColor(255, 0, 0);
    EXPECT_TRUE(wave);

    // The switch takes the marks away and keeps them away.
    runCommand(*window().GetEditorPane(), ids::ID_CONFIG_MARK_UNKNOWN);
    editor().OnTimer();
    EXPECT_FALSE(editor().markedAt(at("@nobody")));
    EXPECT_EQ(m_profile.readInt(QStringLiteral("OPTION"), QStringLiteral("MarkUnknownNames"), 1), 0);
}

// A list whose file is missing cannot tell a name unknown: @words need both
// the items and the NPCs, pages the page list.
class GameNamesWithDataMissing : public GameNamesInScript, public ::testing::WithParamInterface<int> {};

TEST_P(GameNamesWithDataMissing, MarksOnlyWhatTheListsInCanTell)
{
    const int data = GetParam();
    start(data);
    const bool atNames = (data & kItems) && (data & kNpcs);
    const bool pages = data & kPages;
    EXPECT_EQ(editor().markedAt(at("@nobody")), atNames);
    EXPECT_EQ(editor().markedAt(at("\"gone.htm\"") + 1), pages);
    caretAt(at("@nobody") + 2);
    EXPECT_EQ(message(), atNames ? QStringLiteral("Unknown name: @nobody") : QString());
    caretAt(at("\"gone.htm\"") + 2);
    EXPECT_EQ(message(), pages ? QStringLiteral("Unknown name: \"gone.htm\"") : QString());
}

INSTANTIATE_TEST_SUITE_P(Lists, GameNamesWithDataMissing,
                         ::testing::Values(kNone, kItems, kNpcs, kItems | kPages, kNpcs | kPages, kItems | kNpcs,
                                           kPages),
                         [](const ::testing::TestParamInfo<int>& info) {
                             const int data = info.param;
                             std::string name;
                             for (const auto& [bit, word] : {std::pair{1, "Items"}, {2, "Npcs"}, {4, "Pages"}})
                                 if (data & bit)
                                     name += word;
                             return name.empty() ? std::string("None") : name;
                         });

TEST_F(GameNamesInScript, MarksFollowAReloadOfTheData)
{
    start();
    ASSERT_TRUE(editor().markedAt(at("@nobody")));
    dataFile(QStringLiteral("ItemData.txt"), {QStringLiteral("item_begin\tetc\t1\t[nobody]\tprice=1"),
                                             QStringLiteral("item_begin\tetc\t2\t[sword]\tprice=1")});
    m_prompts.fileAnswers.push_back(path(QStringLiteral("ItemData.txt"))); // the same file, read again
    window().router().execute(ids::ID_CONFIG_ITEMDATA);
    ASSERT_TRUE(waitForReferenceLoads(*window().GetReferencePane()));
    editor().OnTimer();
    EXPECT_FALSE(editor().markedAt(at("@nobody")));
    EXPECT_EQ(editor().colourAt(at("@nobody")).background, coloursOf(TokenClass::ItemName).background);
}

TEST_F(GameNamesInScript, AnEditDropsTheLinesMarksUntilItIsColouredAgain)
{
    start();
    caretAt(at("@nobody") + 7);
    QTest::keyClicks(&editor(), QStringLiteral("x"));
    EXPECT_TRUE(editor().markedAt(at("@nobody") + 7)) << "the typed line is coloured and marked at once";
    caretAt(0);
    QTest::keyClick(&editor(), Qt::Key_Delete); // recolours nothing
    EXPECT_FALSE(editor().markedAt(at("@nobody") - 1)) << "no mark left where the word moved from";
    EXPECT_FALSE(editor().markedAt(at("@nobody") + 6));
    editor().colorizeCaretLine();
    EXPECT_TRUE(editor().markedAt(at("@nobody") - 1));
}

TEST_F(GameNamesInScript, TheStatusBarNamesTheUnknownNameAtTheCaret)
{
    start();
    caretAt(at("@nobody") + 3);
    EXPECT_EQ(message(), QStringLiteral("Unknown name: @nobody"));
    caretAt(at("@sword") + 3);
    EXPECT_EQ(message(), QString());
    caretAt(at("\"gone.htm\"") + 10);
    EXPECT_EQ(message(), QStringLiteral("Unknown name: \"gone.htm\""));
    EXPECT_EQ(editor().StatusPaneText(), QStringLiteral("Line 1, Col %1").arg(at("\"gone.htm\"") + 11));
}

TEST_F(GameNamesInScript, TheNameAtTheCaretDeepInALongLineIsReadWhereItStands)
{
    start();
    // Far past the first stretch the line is coloured in; the words before
    // it hold a string and a comment that must end where they do.
    const QString before = QStringLiteral("int a = \"// x\"; /* b */ ").repeated(3000);
    editor().setPlainText(before + kScript);
    const int offset = int(before.size());
    caretAt(offset + at("@nobody") + 3);
    EXPECT_EQ(message(), QStringLiteral("Unknown name: @nobody"));
    caretAt(offset + at("@ghost") + 2);
    EXPECT_EQ(message(), QString()) << "in the comment at the end";
    caretAt(offset + at("@sword") + 2);
    QTest::keyClick(&editor(), Qt::Key_F12);
    EXPECT_EQ(refs().shownTab(), QStringLiteral("Item"));
    EXPECT_EQ(refs().current(0), QStringLiteral("7"));
    EXPECT_EQ(m_prompts.beeps, 0);
}

TEST_F(GameNamesInScript, F12ShowsTheFirstRecordOfTheNameAndKeepsTheKeys)
{
    start();
    caretAt(at("@sword") + 2);
    QTest::keyClick(&editor(), Qt::Key_F12);
    EXPECT_EQ(refs().shownTab(), QStringLiteral("Item"));
    EXPECT_EQ(refs().current(0), QStringLiteral("7")) << "the first sword";
    EXPECT_EQ(refs().chosen(0), QStringLiteral("7"));
    EXPECT_TRUE(refs().detail().contains(QStringLiteral("price=10")));
    EXPECT_TRUE(editor().hasFocus());

    caretAt(at("@guard"));
    QTest::keyClick(&editor(), Qt::Key_F12);
    EXPECT_EQ(refs().shownTab(), QStringLiteral("NPC"));
    EXPECT_TRUE(refs().detail().contains(QStringLiteral("level=20")));

    caretAt(at("\"shop.htm\"") + 3);
    QTest::keyClick(&editor(), Qt::Key_F12);
    EXPECT_EQ(refs().shownTab(), QStringLiteral("HTML"));
    EXPECT_TRUE(refs().detail().contains(QStringLiteral("<b>Shop</b>")));
    EXPECT_TRUE(editor().hasFocus());
    EXPECT_EQ(m_prompts.beeps, 0);
}

TEST_F(GameNamesInScript, F12OnAnUnknownNameBeepsAndSaysSo)
{
    start();
    refs().chooseTab(QStringLiteral("NPC"));
    editor().setFocus();
    caretAt(at("@nobody") + 1);
    runCommand(*window().GetEditorPane(), ids::ID_CONFIG_MARK_UNKNOWN); // no caret message to mistake for it
    QTest::keyClick(&editor(), Qt::Key_F12);
    EXPECT_EQ(m_prompts.beeps, 1);
    EXPECT_EQ(message(), QStringLiteral("Unknown name: @nobody"));
    EXPECT_EQ(refs().shownTab(), QStringLiteral("NPC")) << "the pane stays as it was";

    caretAt(at("give") + 1);
    QTest::keyClick(&editor(), Qt::Key_F12);
    EXPECT_EQ(m_prompts.beeps, 2);
}

TEST_F(GameNamesInScript, CtrlClickOnANameMovesTheCaretThereAndShowsItsRecord)
{
    start();
    caretAt(at("give") + 1);
    QTextCursor cursor(editor().document());
    cursor.setPosition(at("@guard") + 2);
    const QPoint point = editor().cursorRect(cursor).center() + QPoint(2, 0);
    QTest::mouseClick(editor().viewport(), Qt::LeftButton, Qt::ControlModifier, point);
    EXPECT_EQ(refs().shownTab(), QStringLiteral("NPC"));
    EXPECT_TRUE(refs().detail().contains(QStringLiteral("guard")));
    EXPECT_TRUE(editor().hasFocus());
    EXPECT_EQ(editor().textCursor().position(), at("@guard") + 2) << "where the click was";
    EXPECT_FALSE(editor().textCursor().hasSelection());

    // A name put in from the list afterwards goes where the click was, not
    // where the caret stood before it.
    refs().doubleClickRow(refs().list()->currentIndex().row());
    EXPECT_EQ(editor().toPlainText().indexOf(QStringLiteral("@g@guard")), at("@guard"));
}

TEST_F(GameNamesInScript, RestingOnANameShowsItsRecord)
{
    start();
    // The fields a column shows come first, after its title; the record's
    // tag is left out. The first of two records of a name is the one told.
    EXPECT_EQ(editor().nameTipAt(at("@sword") + 1).toStdString(), "ID: 7\nName: @sword\nItem Type: weapon\nprice=10");
    EXPECT_EQ(editor().nameTipAt(at("@guard")).toStdString(), "ID: 1001\nName: @guard\nClass: guard\nLevel: 20");
    EXPECT_EQ(editor().nameTipAt(at("\"shop.htm\"")),
              QStringLiteral("shop.htm\n<html>\n<b>Shop</b>\n</html>"));
    EXPECT_EQ(editor().nameTipAt(at("give")), QString());
    EXPECT_EQ(editor().nameTipAt(at("@nobody") + 1), QString());
    EXPECT_EQ(editor().nameTipAt(at("@sword") + 6), QString()) << "the comma just after the name";

    // A real tooltip event over the NPC's name.
    QTextCursor cursor(editor().document());
    cursor.setPosition(at("@guard") + 2);
    const QPoint point = editor().cursorRect(cursor).center() + QPoint(2, 0);
    QHelpEvent help(QEvent::ToolTip, point, editor().viewport()->mapToGlobal(point));
    QApplication::sendEvent(editor().viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Level: 20"))) << qPrintable(QToolTip::text());
    QToolTip::hideText();

    // A page's markup is shown as text, not rendered.
    cursor.setPosition(at("\"shop.htm\"") + 2);
    const QPoint overPage = editor().cursorRect(cursor).center() + QPoint(2, 0);
    QHelpEvent pageHelp(QEvent::ToolTip, overPage, editor().viewport()->mapToGlobal(overPage));
    QApplication::sendEvent(editor().viewport(), &pageHelp);
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("&lt;b&gt;Shop")));
    QToolTip::hideText();
}
