// The outline pane beside an editor, shown on the offscreen platform and
// driven by real keys and clicks: its filter, the entry that follows the
// caret's line, going to a name, and edits that leave the rest as it was.
#include "script_edits.h"

#include "editor/outline_pane.h"
#include "platform/filter_line.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

const std::u16string_view kThreeClasses = u"class harbor_ferryman : citizen\n" // 0
                                          u"{\n"
                                          u"handler:\n"
                                          u"\tEventHandler TALKED(talker)\n" // 3
                                          u"\t{\n"
                                          u"\t}\n"
                                          u"property:\n"
                                          u"\tTelPosList Crossings = {\n" // 7
                                          u"\t};\n"
                                          u"}\n"
                                          u"// between\n" // 10
                                          u"class citizen : npc_base\n"
                                          u"{\n"
                                          u"\tEventHandler SPAWNED()\n" // 13
                                          u"\t{\n"
                                          u"\t}\n"
                                          u"\tEventHandler TALKED(talker)\n" // 16
                                          u"\t{\n"
                                          u"\t}\n"
                                          u"}\n"
                                          u"class npc_base\n" // 20
                                          u"{\n"
                                          u"}";

// `count` classes of two handlers each, seven lines a class.
std::u16string manyClasses(int count)
{
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        text += u"class guard_" + std::u16string(n.begin(), n.end()) + u" : citizen\n{\n"
                + u"\tEventHandler SPAWNED() {}\n\tEventHandler TALKED(talker)\n\t{\n\t}\n}\n";
    }
    return text;
}

class OutlinePaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QHBoxLayout(&m_window);
        layout->addWidget(&m_pane);
        layout->addWidget(&m_editor);
        m_window.resize(700, 400);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_window.activateWindow();
        m_editor.setFocus();
    }

    void load(std::u16string_view text)
    {
        m_script = std::make_unique<ScriptEdits>(text);
        m_pane.reset(m_script->structure());
    }
    void replace(TextPoint from, TextPoint to, std::u16string_view text)
    {
        const ScriptStructure::Change change = m_script->replace(from, to, text);
        m_pane.follow(m_script->structure(), change);
    }

    QTreeView& tree() { return *m_pane.tree(); }
    QModelIndex classRow(int row) { return tree().model()->index(row, 0); }

    // The rows as they stand: "-" before an open class, "+" before a closed one.
    std::string shown()
    {
        QStringList out;
        const QAbstractItemModel* model = tree().model();
        for (int c = 0; c < model->rowCount(); ++c) {
            const QModelIndex cls = model->index(c, 0);
            const bool open = tree().isExpanded(cls);
            out.append((open ? "- " : "+ ") + cls.data().toString());
            for (int m = 0; open && m < model->rowCount(cls); ++m)
                out.append("  " + model->index(m, 0, cls).data().toString());
        }
        return out.join(u'\n').toStdString();
    }
    std::string current()
    {
        const QModelIndex index = tree().currentIndex();
        if (!index.isValid() || !tree().selectionModel()->isSelected(index))
            return {};
        return ((index.parent().isValid() ? index.parent().data().toString() + " / " : QString())
                + index.data().toString())
            .toStdString();
    }
    void click(const QModelIndex& index)
    {
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().visualRect(index).center());
    }

    QWidget m_window;
    OutlinePane m_pane;
    QPlainTextEdit m_editor;
    std::unique_ptr<ScriptEdits> m_script;
    QSignalSpy m_goTo{&m_pane, &OutlinePane::goToRequested};
};

} // namespace

TEST_F(OutlinePaneTest, FilterKeepsTheEntriesWhoseNameHoldsTheText)
{
    load(kThreeClasses);
    const struct {
        const char* typed;
        const char* expected;
    } rows[] = {
        {"", "- harbor_ferryman : citizen\n  TALKED\n  Crossings\n"
             "- citizen : npc_base\n  SPAWNED\n  TALKED\n- npc_base"},
        // A member kept keeps its class, with only the members kept.
        {"talk", "- harbor_ferryman : citizen\n  TALKED\n- citizen : npc_base\n  TALKED"},
        // A class kept keeps all its members; the parent shown is no part of the name.
        {"CITIZEN", "- citizen : npc_base\n  SPAWNED\n  TALKED"},
        {"Cross", "- harbor_ferryman : citizen\n  Crossings"},
        {"zzz", ""},
    };
    for (const auto& row : rows) {
        m_pane.filter()->clear();
        QTest::keyClicks(m_pane.filter(), row.typed);
        EXPECT_EQ(shown(), row.expected) << row.typed;
    }
}

TEST_F(OutlinePaneTest, FilterOpensWhatItKeepsAndEmptiedLeavesClassesAsTheyWere)
{
    load(kThreeClasses);
    tree().collapse(classRow(0));
    QTest::keyClicks(m_pane.filter(), "talk");
    EXPECT_EQ(shown(), "- harbor_ferryman : citizen\n  TALKED\n- citizen : npc_base\n  TALKED");
    // Escape empties the filter line.
    QTest::keyClick(m_pane.filter(), Qt::Key_Escape);
    EXPECT_EQ(shown(), "+ harbor_ferryman : citizen\n"
                       "- citizen : npc_base\n  SPAWNED\n  TALKED\n- npc_base");
}

TEST_F(OutlinePaneTest, TheEntryHoldingTheCaretsLineIsSelectedAndTheKeyboardStays)
{
    load(kThreeClasses);
    const struct {
        int line;
        const char* expected;
    } rows[] = {
        {4, "harbor_ferryman : citizen / TALKED"},
        {6, "harbor_ferryman : citizen"}, // a label between members
        {8, "harbor_ferryman : citizen / Crossings"},
        {10, ""},                         // outside every class
        {17, "citizen : npc_base / TALKED"},
        {21, "npc_base"},
    };
    for (const auto& row : rows) {
        m_pane.showPlace(row.line);
        EXPECT_EQ(current(), row.expected) << "line " << row.line;
        EXPECT_TRUE(m_editor.hasFocus()) << "line " << row.line;
    }

    // A closed class stands for its members.
    tree().collapse(classRow(1));
    m_pane.showPlace(14);
    EXPECT_EQ(current(), "citizen : npc_base");
    tree().expand(classRow(1));
    m_pane.showPlace(14);
    EXPECT_EQ(current(), "citizen : npc_base / SPAWNED");
    // So does a class whose member the filter leaves out, as soon as it
    // does, and the member again once the filter lets it back.
    QTest::keyClicks(m_pane.filter(), "talk");
    EXPECT_EQ(current(), "citizen : npc_base");
    QTest::keyClick(m_pane.filter(), Qt::Key_Escape);
    EXPECT_EQ(current(), "citizen : npc_base / SPAWNED");
    QTest::keyClicks(m_pane.filter(), "talk");
    m_pane.showPlace(4);
    EXPECT_EQ(current(), "harbor_ferryman : citizen / TALKED");
    m_pane.showPlace(21); // its class filtered out
    EXPECT_EQ(current(), "");
    EXPECT_TRUE(m_editor.hasFocus());
}

TEST_F(OutlinePaneTest, TheSelectedEntryIsScrolledIntoView)
{
    load(manyClasses(400));
    m_pane.showPlace(350 * 7 + 4); // guard_350's TALKED
    EXPECT_EQ(current(), "guard_350 : citizen / TALKED");
    EXPECT_TRUE(tree().viewport()->rect().contains(tree().visualRect(tree().currentIndex())));
    EXPECT_TRUE(m_editor.hasFocus());
}

TEST_F(OutlinePaneTest, AClickOrEnterAsksToGoToTheName)
{
    load(kThreeClasses);
    const QModelIndex citizen = classRow(1);
    click(tree().model()->index(1, 0, citizen));
    ASSERT_EQ(m_goTo.size(), 1);
    EXPECT_EQ(m_goTo.takeFirst(), QList<QVariant>({16, 14}));

    // The arrow opens and closes a class, and goes nowhere.
    const QRect row = tree().visualRect(citizen);
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, QPoint(row.left() - tree().indentation() / 2, row.center().y()));
    EXPECT_FALSE(tree().isExpanded(citizen));
    EXPECT_TRUE(m_goTo.isEmpty());

    // Enter in the filter line goes on to the list; Enter there goes to the name.
    QTest::keyClicks(m_pane.filter(), "cross");
    QTest::keyClick(m_pane.filter(), Qt::Key_Return);
    EXPECT_TRUE(m_goTo.isEmpty());
    EXPECT_TRUE(tree().hasFocus());
    QTest::keyClick(&tree(), Qt::Key_Down);
    QTest::keyClick(&tree(), Qt::Key_Return);
    ASSERT_EQ(m_goTo.size(), 1);
    EXPECT_EQ(m_goTo.takeFirst(), QList<QVariant>({7, 12}));
    QTest::keyClick(&tree(), Qt::Key_Up);
    QTest::keyClick(&tree(), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(m_goTo.size(), 1);
    EXPECT_EQ(m_goTo.takeFirst(), QList<QVariant>({0, 6}));
}

// Edits inside one class change only that class's rows: the others stay
// open or closed, the view stays where it was scrolled, nothing is reset.
TEST_F(OutlinePaneTest, AnEditInsideOneClassLeavesTheOthersAsTheyWere)
{
    load(manyClasses(300));
    tree().collapse(classRow(10));
    tree().collapse(classRow(200));
    tree().scrollTo(classRow(120), QAbstractItemView::PositionAtTop);
    tree().setCurrentIndex(tree().model()->index(0, 0, classRow(125)));
    const int scrolled = tree().verticalScrollBar()->value();
    const QString top = tree().indexAt(QPoint(4, 4)).data().toString();
    ASSERT_EQ(top, "guard_120 : citizen");

    QSignalSpy resets(tree().model(), &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy layouts(tree().model(), &QAbstractItemModel::layoutAboutToBeChanged);
    const int at = 150 * 7; // guard_150's header
    const struct {
        const char* name;
        TextPoint from, to;
        std::u16string_view text;
    } edits[] = {
        {"typed into a handler's name", {at + 3, 20}, {at + 3, 20}, u"X"},
        {"a handler pasted", {at + 6, 0}, {at + 6, 0}, u"\tEventHandler ATTACKED(attacker)\n\t{\n\t}\n"},
        {"the class renamed", {at, 6}, {at, 11}, u"watch"},
        {"a handler taken out", {at + 2, 0}, {at + 3, 0}, u""},
        {"a closed class renamed", {at + 350 + 2, 6}, {at + 350 + 2, 11}, u"watch"},
    };
    for (const auto& edit : edits) {
        replace(edit.from, edit.to, edit.text);
        EXPECT_TRUE(resets.isEmpty()) << edit.name;
        EXPECT_TRUE(layouts.isEmpty()) << edit.name;
        EXPECT_EQ(tree().verticalScrollBar()->value(), scrolled) << edit.name;
        EXPECT_EQ(tree().indexAt(QPoint(4, 4)).data().toString(), top) << edit.name;
        EXPECT_EQ(current(), "guard_125 : citizen / SPAWNED") << edit.name;
        for (int row = 0; row < 300; ++row)
            ASSERT_EQ(tree().isExpanded(classRow(row)), row != 10 && row != 200) << edit.name << ", row " << row;
    }
    EXPECT_EQ(classRow(150).data().toString(), "watch_150 : citizen");
    EXPECT_EQ(classRow(200).data().toString(), "watch_200 : citizen");
    QStringList members;
    for (int m = 0; m < tree().model()->rowCount(classRow(150)); ++m)
        members.append(tree().model()->index(m, 0, classRow(150)).data().toString());
    EXPECT_EQ(members, QStringList({"TALKEDX", "ATTACKED"}));

    // A class pasted in comes open; one taken out takes only its own row.
    replace({at + 9, 0}, {at + 9, 0}, u"class pasted\n{\n\tEventHandler SPAWNED() {}\n}\n");
    ASSERT_EQ(classRow(151).data().toString(), "pasted");
    EXPECT_TRUE(tree().isExpanded(classRow(151)));
    EXPECT_TRUE(tree().isExpanded(classRow(150)));
    replace({at + 9, 0}, {at + 13, 0}, u"");
    EXPECT_EQ(classRow(151).data().toString(), "guard_151 : citizen");
    EXPECT_FALSE(tree().isExpanded(classRow(200)));
    EXPECT_TRUE(resets.isEmpty());
    EXPECT_EQ(tree().indexAt(QPoint(4, 4)).data().toString(), top);
}
