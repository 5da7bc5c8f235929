// Files that go away or cannot be written while the program runs. Each time
// the message names the file and the cause, nothing on disk is spoiled, an
// edited script stays modified, and the program carries on.
#include "support/window_fixture.h"

#include "reference/ai_form_view.h"
#include "reference/record_list_model.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QTreeView>

namespace {

class FaultInjection : public WindowFixture {
protected:
    QString dataFile(const QString& name, const QString& record) { return writeFile(name, scriptBytes(record)); }

    CAIFormView& pane() { return *window().GetReferencePane(); }

    // An edited script, so that a fault elsewhere can be seen not to touch it.
    void editScript()
    {
        const QString script = writeFile(QStringLiteral("s.txt"), scriptBytes(QStringLiteral("old")));
        ASSERT_TRUE(document().openDocumentFile(script));
        editor().moveCursor(QTextCursor::End);
        type(QStringLiteral("!"));
        ASSERT_TRUE(document().isModified());
    }

    // "Cannot <verb> <file>: <cause>." with a cause in it.
    static void expectNamesFileAndCause(const QString& message, const QString& start)
    {
        EXPECT_TRUE(message.startsWith(start)) << qPrintable(message);
        EXPECT_TRUE(message.endsWith(u'.')) << qPrintable(message);
        EXPECT_GT(message.size(), start.size() + 3) << "a cause follows: " << qPrintable(message);
    }

    static void selectRow(QTreeView* list, int row)
    {
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
};

} // namespace

TEST_F(FaultInjection, ADataFileRemovedAfterItWasChosen)
{
    const QString old = dataFile(QStringLiteral("ItemData.txt"), QStringLiteral("item_begin\tweapon\t9\t[sword]"));
    const QByteArray oldBytes = readFile(old);
    m_profile.writeString(QStringLiteral("OPTION"), QStringLiteral("ItemData"), old);
    editScript();
    ASSERT_EQ(pane().itemModel().rowCount(), 1);

    const QString chosen = dataFile(QStringLiteral("NewItems.txt"), QStringLiteral("item_begin\tarmor\t10\t[cap]"));
    m_prompts.fileAnswers.push_back(chosen);
    ASSERT_TRUE(QFile::remove(chosen)); // gone between the chooser and the load
    pane().SelectItemDataFile();

    ASSERT_EQ(m_prompts.messages.size(), 1);
    expectNamesFileAndCause(m_prompts.messages.front(), QStringLiteral("Cannot open NewItems.txt: "));
    EXPECT_EQ(readFile(old), oldBytes);
    EXPECT_FALSE(QFile::exists(chosen)) << "nothing was created in its place";
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(editor().windowText(), QStringLiteral("old!"));
    EXPECT_EQ(pane().itemModel().rowCount(), 0);

    // The program goes on: typing works, and choosing a file that is there loads it.
    type(QStringLiteral("?"));
    EXPECT_EQ(editor().windowText(), QStringLiteral("old!?"));
    m_prompts.fileAnswers.push_back(old);
    pane().SelectItemDataFile();
    EXPECT_EQ(pane().itemModel().rowCount(), 1);
    EXPECT_EQ(m_prompts.messages.size(), 1);
}

TEST_F(FaultInjection, AnHtmlPageRemovedAfterTheScan)
{
    QDir(m_dir.path()).mkdir(QStringLiteral("html"));
    const QString gone = writeFile(QStringLiteral("html/a.htm"), scriptBytes(QStringLiteral("<p>a</p>")));
    writeFile(QStringLiteral("html/b.htm"), scriptBytes(QStringLiteral("<p>b</p>")));
    m_profile.writeString(QStringLiteral("OPTION"), QStringLiteral("HtmlFile"), path(QStringLiteral("html/")));
    editScript();
    QTreeView* list = pane().m_listHtml;
    ASSERT_EQ(list->model()->rowCount(), 2);
    ASSERT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("a.htm"));

    ASSERT_TRUE(QFile::remove(gone));
    selectRow(list, 0);

    ASSERT_EQ(m_prompts.messages.size(), 1);
    expectNamesFileAndCause(m_prompts.messages.front(), QStringLiteral("Cannot open a.htm: "));
    EXPECT_FALSE(QFile::exists(gone));
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(editor().windowText(), QStringLiteral("old!"));

    // Moving on to a page that is there shows it. (The row losing the
    // selection is read again first, so the missing page is reported twice.)
    selectRow(list, 1);
    EXPECT_EQ(pane().m_editInfo->toPlainText(), QStringLiteral("<p>b</p>"));
    for (const QString& message : m_prompts.messages)
        EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot open a.htm: "))) << qPrintable(message);
}

TEST_F(FaultInjection, AProfileWhoseFolderWasReplacedByAFile)
{
    // A profile of its own in a folder that can be taken away.
    QDir(m_dir.path()).mkdir(QStringLiteral("conf"));
    Profile profile(path(QStringLiteral("conf/tollivar.ini")));
    profile.setWriteFailureHandler([this](const QString& message) { m_prompts.message(message); });
    const QString items = dataFile(QStringLiteral("ItemData.txt"), QStringLiteral("item_begin\tweapon\t9\t[sword]"));
    const QString other = dataFile(QStringLiteral("Other.txt"), QStringLiteral("item_begin\tarmor\t10\t[cap]"));
    ASSERT_TRUE(profile.writeString(QStringLiteral("OPTION"), QStringLiteral("ItemData"), items));
    ASSERT_TRUE(profile.writeString(QStringLiteral("Font"), QStringLiteral("Height"), QStringLiteral("300")));
    const QByteArray before = readFile(profile.filePath());

    CTollivarApp app(profile, m_prompts);
    ASSERT_TRUE(app.InitInstance({}));
    CAIFormView& refs = *app.mainFrame()->GetReferencePane();
    CRichEditorView& view = *app.mainFrame()->GetEditorPane();
    view.colorizeTimer().stop();
    ASSERT_EQ(refs.itemModel().rowCount(), 1);
    QTest::keyClicks(&view, QStringLiteral("edit"));
    ASSERT_TRUE(app.document()->isModified());
    m_prompts.messages.clear();

    ASSERT_TRUE(QDir(m_dir.path()).rename(QStringLiteral("conf"), QStringLiteral("conf.away")));
    writeFile(QStringLiteral("conf"), QByteArray("not a folder"));
    m_prompts.fileAnswers.push_back(other);
    refs.SelectItemDataFile();

    ASSERT_FALSE(m_prompts.messages.isEmpty());
    expectNamesFileAndCause(m_prompts.messages.front(), QStringLiteral("Cannot save tollivar.ini: "));
    EXPECT_EQ(profile.lastError(), m_prompts.messages.front());
    EXPECT_EQ(readFile(path(QStringLiteral("conf"))), QByteArray("not a folder"));
    EXPECT_EQ(refs.itemModel().rowCount(), 1) << "the chosen file is loaded all the same";
    EXPECT_TRUE(app.document()->isModified());
    EXPECT_EQ(view.windowText(), QStringLiteral("edit"));

    // With its folder back the profile is as it was, every setting readable.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("conf"))));
    ASSERT_TRUE(QDir(m_dir.path()).rename(QStringLiteral("conf.away"), QStringLiteral("conf")));
    EXPECT_EQ(readFile(profile.filePath()), before);
    EXPECT_EQ(profile.readString(QStringLiteral("OPTION"), QStringLiteral("ItemData")), items);
    EXPECT_EQ(profile.readInt(QStringLiteral("Font"), QStringLiteral("Height"), 0), 300);
    EXPECT_TRUE(profile.writeString(QStringLiteral("OPTION"), QStringLiteral("ItemData"), other));
    EXPECT_EQ(profile.readInt(QStringLiteral("Font"), QStringLiteral("Height"), 0), 300);
}
