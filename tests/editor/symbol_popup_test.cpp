// Go to Symbol's popup over an editor, driven by real keys and clicks: it
// lists and narrows the symbols, Enter or a click goes to the chosen name,
// Escape cancels.
#include "editor/symbol_popup.h"

#include "document/script_structure.h"

#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const std::u16string_view kScript = u"class harbor_ferryman : citizen\n" // 0
                                    u"{\n"
                                    u"property:\n"
                                    u"\tTelPosList Crossings = {\n" // 3
                                    u"\t};\n"
                                    u"handler:\n"
                                    u"\tEventHandler TALKED(talker)\n" // 6
                                    u"\t{\n"
                                    u"\t}\n"
                                    u"}\n"
                                    u"class citizen\n" // 10
                                    u"{\n"
                                    u"\tEventHandler SPAWNED()\n" // 12
                                    u"\t{\n"
                                    u"\t}\n"
                                    u"}\n";

class SymbolPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_editor.resize(600, 400);
        m_editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_editor));
    }

    void open() { m_popup.open(ScriptStructure::read(kScript).symbols()); }

    QStringList rows() const
    {
        QStringList out;
        const QAbstractItemModel* model = m_popup.list()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            out.append(model->index(row, 0).data().toString());
        return out;
    }
    QString current() const { return m_popup.list()->currentIndex().data().toString(); }

    QPlainTextEdit m_editor;
    SymbolPopup m_popup{&m_editor};
    QSignalSpy m_chosen{&m_popup, &SymbolPopup::chosen};
    QSignalSpy m_cancelled{&m_popup, &SymbolPopup::cancelled};
};

const QString kInside = QStringLiteral(" \u203A ");

} // namespace

TEST_F(SymbolPopupTest, ListsEverySymbolAndNarrowsAsTheAuthorTypes)
{
    open();
    EXPECT_TRUE(m_popup.isVisible());
    EXPECT_EQ(rows(), QStringList({"harbor_ferryman", "harbor_ferryman" + kInside + "Crossings",
                                   "harbor_ferryman" + kInside + "TALKED", "citizen", "citizen" + kInside + "SPAWNED"}));
    EXPECT_EQ(current(), "harbor_ferryman");

    QTest::keyClicks(m_popup.filter(), "CIT");
    EXPECT_EQ(rows(), QStringList({"citizen", "citizen" + kInside + "SPAWNED"}));
    // Letters in order come after the names that hold them.
    QTest::keyClick(m_popup.filter(), Qt::Key_Backspace);
    QTest::keyClick(m_popup.filter(), Qt::Key_Backspace);
    QTest::keyClicks(m_popup.filter(), "i");
    EXPECT_EQ(rows(), QStringList({"citizen", "citizen" + kInside + "SPAWNED", "harbor_ferryman" + kInside + "Crossings"}));
    EXPECT_EQ(current(), "citizen");
    EXPECT_TRUE(m_chosen.isEmpty());
}

TEST_F(SymbolPopupTest, EnterOrAClickGoesToTheChosenName)
{
    const struct {
        const char* name;
        const char* typed;
        int downs;
        QList<QVariant> expected; // line, column of the name
    } rows[] = {
        {"the first row kept", "talk", 0, {6, 14}},
        {"a row further down", "", 2, {6, 14}},
        {"a class", "citiz", 0, {10, 6}},
        {"a list", "cross", 0, {3, 12}},
    };
    for (const auto& row : rows) {
        open();
        QTest::keyClicks(m_popup.filter(), row.typed);
        for (int i = 0; i < row.downs; ++i)
            QTest::keyClick(m_popup.filter(), Qt::Key_Down);
        QTest::keyClick(m_popup.filter(), Qt::Key_Return);
        ASSERT_EQ(m_chosen.size(), 1) << row.name;
        EXPECT_EQ(m_chosen.takeFirst(), row.expected) << row.name;
        EXPECT_FALSE(m_popup.isVisible()) << row.name;
    }

    open();
    QTest::keyClicks(m_popup.filter(), "spawn");
    QListView* list = m_popup.list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    ASSERT_EQ(m_chosen.size(), 1);
    EXPECT_EQ(m_chosen.takeFirst(), QList<QVariant>({12, 14}));
    EXPECT_TRUE(m_cancelled.isEmpty());
}

TEST_F(SymbolPopupTest, EnterOnNoRowChoosesNothingAndEscapeCancels)
{
    open();
    QTest::keyClicks(m_popup.filter(), "zzz");
    EXPECT_TRUE(rows().isEmpty());
    QTest::keyClick(m_popup.filter(), Qt::Key_Return);
    EXPECT_TRUE(m_popup.isVisible());
    EXPECT_TRUE(m_chosen.isEmpty());

    QTest::keyClick(m_popup.filter(), Qt::Key_Escape);
    EXPECT_FALSE(m_popup.isVisible());
    EXPECT_EQ(m_cancelled.size(), 1);

    // Opened again, it starts afresh, and cancels again.
    open();
    EXPECT_EQ(m_popup.filter()->text(), QString());
    EXPECT_EQ(rows().size(), 5);
    QTest::keyClick(m_popup.filter(), Qt::Key_Escape);
    EXPECT_EQ(m_cancelled.size(), 2);
    EXPECT_TRUE(m_chosen.isEmpty());
}
