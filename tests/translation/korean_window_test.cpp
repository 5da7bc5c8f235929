// The window as a Korean author sees it, under the catalogue a Korean locale
// chooses; and the program itself choosing it from the locale and the
// profile, or keeping its English texts.
#include "support/window_fixture.h"

#include "app/app_ids.h"
#include "app/interface_language.h"
#include "editor/editor_ids.h"
#include "platform/command_router.h"
#include "platform/standard_ids.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>

namespace {

class KoreanWindow : public WindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_korean.programCatalogueLoaded());
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        editor().setFocus();
    }

    QStringList menuTitles()
    {
        QStringList titles;
        for (QAction* top : window().menuBar()->actions())
            titles << top->text();
        return titles;
    }

    // Installed before the window is made, as the program does at start.
    const InterfaceTranslation m_korean{QStringLiteral("ko")};
};

} // namespace

TEST_F(KoreanWindow, TheMenusAreKoreanWithTheirKeys)
{
    EXPECT_EQ(menuTitles(), (QStringList{QStringLiteral("파일(&F)"), QStringLiteral("편집(&E)"), QStringLiteral("설정(&C)"),
                                         QStringLiteral("보기(&V)"), QStringLiteral("도움말(&H)")}));
    QAction* open = window().router().action(ids::ID_FILE_OPEN);
    EXPECT_EQ(open->text(), QStringLiteral("열기(&O)...\tCtrl+O")) << "the key's name stays as Qt writes it";
    EXPECT_EQ(open->statusTip(), QStringLiteral("기존 문서를 엽니다"));
    EXPECT_EQ(open->toolTip(), QStringLiteral("열기"));
    EXPECT_EQ(window().router().action(ids::ID_VIEW_LANGUAGE_KOREAN)->text(), QStringLiteral("한국어(&K)"));
    EXPECT_EQ(window().router().action(ids::ID_VIEW_LANGUAGE_ENGLISH)->text(), QStringLiteral("&English"))
        << "each language by its own name";
}

TEST_F(KoreanWindow, AMessageNamesTheFileExactly)
{
    // A name that looks like an argument of the message stays a name.
    const QString file = writeFile(QStringLiteral("대사 %1 & %2.txt"), QByteArray("no mark"));
    document().openDocumentFile(file);
    EXPECT_EQ(m_prompts.messages, QStringList{QStringLiteral("대사 %1 & %2.txt 파일은 유니코드 텍스트 파일이 아닙니다!!!")});
}

TEST_F(KoreanWindow, TheStatusBarIsKorean)
{
    EXPECT_EQ(window().positionPane().text(), QStringLiteral("줄 1, 열 1"));
    type(QStringLiteral("class a"));
    editor().selectAll();
    EXPECT_EQ(window().positionPane().text(), QStringLiteral("선택 중..."));
    QTest::keyClick(&editor(), Qt::Key_End);
    editor().setSearch(QStringLiteral("없는 말"), false);
    ASSERT_TRUE(window().router().execute(ids::ID_EDIT_FIND_NEXT));
    EXPECT_EQ(window().statusBar()->currentMessage(), QStringLiteral("\"없는 말\"을(를) 찾을 수 없습니다"));
    window().router().action(ids::ID_FILE_SAVE)->showStatusText(&window());
    EXPECT_EQ(window().statusBar()->currentMessage(), QStringLiteral("현재 문서를 저장합니다"));
}

TEST_F(KoreanWindow, QtsOwnButtonsAreKoreanWhenItsCatalogueIsInstalled)
{
    if (!m_korean.qtCatalogueLoaded())
        GTEST_SKIP() << "qt6-translations-l10n is not installed";
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("확인"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("취소"));
}

namespace {

// The program's own choice: its help text in the language it picked.
class ProgramLanguage : public ::testing::Test {
protected:
    QString helpDescription(const QString& lang, const char* storedLanguage)
    {
        const QString profile = m_dir.filePath(QStringLiteral("tollivar.ini"));
        QFile file(profile);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[OPTION]\nLanguage=") + storedLanguage + '\n');
        file.close();
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LANG"), lang);
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TOLLIVAR_EXECUTABLE), {QStringLiteral("--profile"), profile, QStringLiteral("--help")});
        EXPECT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().constData();
        return QString::fromUtf8(program.readAllStandardOutput()).section(u'\n', 1, 1);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ProgramLanguage, TheLocaleChoosesUnlessTheProfileDoes)
{
    const QString english = QStringLiteral("Editor for NPC AI scripts");
    const QString korean = QStringLiteral("NPC AI 스크립트 편집기");
    const struct {
        const char* lang;
        const char* stored;
        const QString& shown;
    } rows[] = {
        {"C", "", english},
        {"en_US.UTF-8", "", english},
        {"de_DE.UTF-8", "", english},
        {"ko_KR.UTF-8", "", korean},
        {"ko_KR.UTF-8", "en", english},
        {"C", "ko", korean},
    };
    for (const auto& row : rows)
        EXPECT_EQ(helpDescription(QString::fromLatin1(row.lang), row.stored), row.shown)
            << "LANG=" << row.lang << ", Language=" << row.stored;
}
