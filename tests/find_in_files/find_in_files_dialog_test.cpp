// The Find in Files dialog: its fields, Browse..., what it refuses before it
// closes, and the search it hands on; the same dialog for Check Folder. And
// the profile keys of its values.
#include "find_in_files/find_in_files_dialog.h"

#include "platform/profile.h"
#include "platform/scripted_prompts.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

namespace {

class FindInFilesDialogTest : public ::testing::Test {
protected:
    FindInFilesDialogTest() : m_dialog(initial(), m_prompts)
    {
        QObject::connect(&m_dialog, &FindInFilesDialog::findRequested,
                         [this](const FindInFilesOptions& o) { m_requested = o; });
        m_dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_dialog));
    }

    FindInFilesOptions initial() const
    {
        FindInFilesOptions o;
        o.text.findWhat = QStringLiteral("@iron_sword");
        o.folder = m_dir.path();
        o.text.wholeWord = true;
        return o;
    }

    QTemporaryDir m_dir;
    ScriptedPrompts m_prompts;
    FindInFilesDialog m_dialog;
    std::optional<FindInFilesOptions> m_requested;
};

} // namespace

TEST_F(FindInFilesDialogTest, OpensOnTheValuesItIsGiven)
{
    EXPECT_EQ(m_dialog.findWhatEdit()->text(), QStringLiteral("@iron_sword"));
    EXPECT_EQ(m_dialog.findWhatEdit()->selectedText(), QStringLiteral("@iron_sword"));
    EXPECT_TRUE(m_dialog.findWhatEdit()->hasFocus());
    EXPECT_EQ(m_dialog.folderEdit()->text(), m_dir.path());
    EXPECT_EQ(m_dialog.filesEdit()->text(), QStringLiteral("*.txt"));
    EXPECT_FALSE(m_dialog.matchCaseBox()->isChecked());
    EXPECT_TRUE(m_dialog.wholeWordBox()->isChecked());
    EXPECT_FALSE(m_dialog.regularExpressionBox()->isChecked());
    EXPECT_TRUE(m_dialog.subfoldersBox()->isChecked());
}

TEST_F(FindInFilesDialogTest, FindIsOffUntilThereIsSomethingToSearch)
{
    const struct {
        const char* name;
        QLineEdit* edit;
        QString text;
    } cases[] = {
        {"no find text", m_dialog.findWhatEdit(), QString()},
        {"no folder", m_dialog.folderEdit(), QStringLiteral("  ")},
        {"no pattern", m_dialog.filesEdit(), QStringLiteral(" ; ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = c.edit->text();
        c.edit->setText(c.text);
        EXPECT_FALSE(m_dialog.findButton()->isEnabled());
        QTest::keyClick(c.edit, Qt::Key_Return);
        EXPECT_FALSE(m_requested);
        EXPECT_TRUE(m_dialog.isVisible());
        c.edit->setText(before);
        EXPECT_TRUE(m_dialog.findButton()->isEnabled());
    }
}

TEST_F(FindInFilesDialogTest, BrowseChoosesTheFolder)
{
    m_prompts.fileAnswers = {QStringLiteral("/srv/scripts"), std::nullopt};
    QTest::mouseClick(m_dialog.browseButton(), Qt::LeftButton);
    EXPECT_EQ(m_dialog.folderEdit()->text(), QStringLiteral("/srv/scripts"));
    QTest::mouseClick(m_dialog.browseButton(), Qt::LeftButton);
    EXPECT_EQ(m_dialog.folderEdit()->text(), QStringLiteral("/srv/scripts")) << "a cancelled chooser changes nothing";
    EXPECT_EQ(m_prompts.proposals, QStringList({m_dir.path(), QStringLiteral("/srv/scripts")}));
}

TEST_F(FindInFilesDialogTest, SaysWhatIsWrongAndStaysOpen)
{
    QFile(m_dir.filePath(QStringLiteral("a.txt"))).open(QIODevice::WriteOnly);
    const struct {
        const char* name;
        QString findWhat;
        bool regex;
        QString folder;
        QString message;
    } cases[] = {
        {"an expression that is not valid", QStringLiteral("@iron_(sword"), true, m_dir.path(),
         QStringLiteral("\"@iron_(sword\" is not a valid regular expression: missing closing parenthesis at offset 12.")},
        {"no such folder", QStringLiteral("x"), false, m_dir.filePath(QStringLiteral("gone")),
         QStringLiteral("The folder %1 does not exist.").arg(m_dir.filePath(QStringLiteral("gone")))},
        {"a file, not a folder", QStringLiteral("x"), false, m_dir.filePath(QStringLiteral("a.txt")),
         QStringLiteral("%1 is not a folder.").arg(m_dir.filePath(QStringLiteral("a.txt")))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompts.messages.clear();
        m_dialog.findWhatEdit()->setText(c.findWhat);
        m_dialog.regularExpressionBox()->setChecked(c.regex);
        m_dialog.folderEdit()->setText(c.folder);
        QTest::mouseClick(m_dialog.findButton(), Qt::LeftButton);
        EXPECT_EQ(m_prompts.messages, QStringList({c.message}));
        EXPECT_FALSE(m_requested);
        EXPECT_TRUE(m_dialog.isVisible());
    }
}

TEST_F(FindInFilesDialogTest, FindHandsOnTheSearchAndCloses)
{
    m_dialog.findWhatEdit()->setText(QStringLiteral("Gate"));
    QTest::mouseClick(m_dialog.matchCaseBox(), Qt::LeftButton);
    QTest::mouseClick(m_dialog.subfoldersBox(), Qt::LeftButton);
    m_dialog.filesEdit()->setText(QStringLiteral("*.txt;*.htm"));
    QTest::keyClick(m_dialog.findWhatEdit(), Qt::Key_Return);
    ASSERT_TRUE(m_requested);
    EXPECT_EQ(m_requested->text.findWhat, QStringLiteral("Gate"));
    EXPECT_TRUE(m_requested->text.matchCase);
    EXPECT_TRUE(m_requested->text.wholeWord);
    EXPECT_FALSE(m_requested->text.regularExpression);
    EXPECT_FALSE(m_requested->subfolders);
    EXPECT_EQ(m_requested->files, QStringLiteral("*.txt;*.htm"));
    EXPECT_EQ(m_requested->folder, m_dir.path());
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(m_prompts.messages.isEmpty());
}

TEST_F(FindInFilesDialogTest, EscapeClosesWithoutASearch)
{
    QTest::keyClick(m_dialog.findWhatEdit(), Qt::Key_Escape);
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_FALSE(m_requested);
}

TEST(CheckFolderDialog, AsksForTheFolderAndFilesOnlyAndHandsOnTheCheck)
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    FindInFilesOptions given;
    given.text = {QStringLiteral("@iron_sword"), true, false, true};
    given.folder = dir.filePath(QStringLiteral("gone"));
    FindInFilesDialog dialog(FindInFilesDialog::Purpose::Check, given, prompts);
    std::optional<FindInFilesOptions> requested;
    bool found = false;
    QObject::connect(&dialog, &FindInFilesDialog::checkRequested, [&](const FindInFilesOptions& o) { requested = o; });
    QObject::connect(&dialog, &FindInFilesDialog::findRequested, [&] { found = true; });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Check Folder"));
    EXPECT_EQ(dialog.findButton()->text(), QStringLiteral("&Check"));
    for (QWidget* findOnly : std::initializer_list<QWidget*>{dialog.findWhatEdit(), dialog.matchCaseBox(),
                                                             dialog.wholeWordBox(), dialog.regularExpressionBox()})
        EXPECT_FALSE(findOnly->isVisible());
    EXPECT_TRUE(dialog.folderEdit()->hasFocus());
    EXPECT_EQ(dialog.folderEdit()->selectedText(), given.folder);
    EXPECT_TRUE(dialog.subfoldersBox()->isVisible());

    // The same checks of the folder and the files as Find in Files.
    QTest::keyClick(dialog.folderEdit(), Qt::Key_Return);
    EXPECT_EQ(prompts.messages, QStringList{QStringLiteral("The folder %1 does not exist.").arg(given.folder)});
    EXPECT_TRUE(dialog.isVisible());
    dialog.folderEdit()->setText(dir.path());
    dialog.filesEdit()->setText(QStringLiteral(";"));
    EXPECT_FALSE(dialog.findButton()->isEnabled());
    dialog.filesEdit()->setText(QStringLiteral("*.txt;*.scr"));
    EXPECT_TRUE(dialog.findButton()->isEnabled()) << "nothing to find is needed";
    // On its box: the row is wider than its text in this form.
    QTest::mouseClick(dialog.subfoldersBox(), Qt::LeftButton, {}, QPoint(6, dialog.subfoldersBox()->height() / 2));
    QTest::mouseClick(dialog.findButton(), Qt::LeftButton);

    ASSERT_TRUE(requested);
    EXPECT_FALSE(found);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(requested->folder, dir.path());
    EXPECT_EQ(requested->files, QStringLiteral("*.txt;*.scr"));
    EXPECT_FALSE(requested->subfolders);
    EXPECT_EQ(requested->text.findWhat, given.text.findWhat) << "the search's text kept as it came";
    EXPECT_TRUE(requested->text.matchCase && requested->text.regularExpression);
}

TEST(FindInFilesOptionsInProfile, KeepEveryValueAsTyped)
{
    QTemporaryDir dir;
    Profile profile(dir.filePath(QStringLiteral("tollivar.ini")));
    EXPECT_EQ(readFindInFilesOptions(profile).files, QStringLiteral("*.txt")) << "the default when nothing is stored";
    EXPECT_TRUE(readFindInFilesOptions(profile).subfolders);

    for (const QString& text : {QStringLiteral(" padded "), QStringLiteral("\"quoted\""), QStringLiteral("plain; a=b")}) {
        SCOPED_TRACE(text.toStdString());
        FindInFilesOptions o;
        o.text = {text, true, true, true};
        o.folder = QStringLiteral("/srv/scripts ");
        o.files = QStringLiteral("*.txt;*.htm");
        o.subfolders = false;
        ASSERT_TRUE(writeFindInFilesOptions(profile, o));
        const FindInFilesOptions back = readFindInFilesOptions(profile);
        EXPECT_EQ(back.text.findWhat, text);
        EXPECT_EQ(back.folder, o.folder);
        EXPECT_EQ(back.files, o.files);
        EXPECT_TRUE(back.text.matchCase && back.text.wholeWord && back.text.regularExpression);
        EXPECT_FALSE(back.subfolders);
    }
    QFile file(profile.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral("[FindInFiles]\nFindWhat=plain; a=b\nFolder=\"/srv/scripts \"\nFiles=*.txt;*.htm\n"
                             "MatchCase=1\nWholeWord=1\nRegularExpression=1\nSubfolders=0\n"));
}
