// Which catalogue a start loads, from the profile's [OPTION] Language or the
// system's locale, and View > Language, which stores it for the next start.
#include "support/window_fixture.h"

#include "app/app_ids.h"
#include "app/interface_language.h"
#include "platform/command_router.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace {

const QStringList kKorean{QStringLiteral("ko")};

} // namespace

TEST(LanguageChoice, TheSettingOrElseTheLocaleNamesTheCatalogue)
{
    const struct {
        const char* name;
        const char* setting;
        QStringList system;
        const char* catalogue;
    } rows[] = {
        {"the C locale", "", {"C"}, ""},
        {"no locale at all", "", {}, ""},
        {"a Korean locale", "", {"ko-KR", "ko-Kore-KR", "ko"}, "ko"},
        {"an English locale", "", {"en-US", "en-Latn-US", "en"}, ""},
        {"a locale without a catalogue", "", {"de-DE", "de-Latn-DE", "de"}, ""},
        {"Korean after a language without one", "", {"de-DE", "de", "ko"}, "ko"},
        {"English before Korean", "", {"en-US", "en", "ko-KR", "ko"}, ""},
        {"Korean before English", "", {"ko", "ko-KR", "en", "en-US"}, "ko"},
        {"set to English on a Korean system", "en", {"ko-KR", "ko"}, ""},
        {"set to Korean on the C locale", "ko", {"C"}, "ko"},
        {"set with a region and blanks", " ko_KR.UTF-8 ", {"C"}, "ko"},
        {"set in capitals", "KO", {"C"}, "ko"},
        {"set to a language without a catalogue", "fr", {"ko-KR", "ko"}, ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(catalogueLanguage(QString::fromUtf8(row.setting), row.system, kKorean),
                  QString::fromUtf8(row.catalogue))
            << row.name;
}

TEST(LanguageChoice, TheKoreanCatalogueIsBuiltIn)
{
    EXPECT_EQ(builtInCatalogues(), kKorean);
    const InterfaceTranslation korean(QStringLiteral("ko"));
    EXPECT_TRUE(korean.programCatalogueLoaded());
    const InterfaceTranslation english{QString()};
    EXPECT_FALSE(english.programCatalogueLoaded());
    EXPECT_FALSE(english.qtCatalogueLoaded());
}

TEST(LanguageChoice, TheStoredSettingIsReadWithoutAMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tollivar.ini"));
    EXPECT_EQ(storedLanguage(path), QString()) << "no profile yet";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[option]\r\nlanguage = ko \r\n");
    file.close();
    EXPECT_EQ(storedLanguage(path), QStringLiteral("ko"));
}

namespace {

class LanguageMenu : public WindowFixture {
protected:
    QAction* entry(int id) { return window().router().action(id); }

    // The entries checked, as the menu shows them when it opens.
    QStringList checked()
    {
        window().router().updateStates();
        QStringList on;
        for (int id : {ids::ID_VIEW_LANGUAGE_SYSTEM, ids::ID_VIEW_LANGUAGE_ENGLISH, ids::ID_VIEW_LANGUAGE_KOREAN})
            if (entry(id)->isChecked())
                on << entry(id)->text();
        return on;
    }

    QString stored() { return m_profile.readString(kOptionSection, kLanguageKey, QStringLiteral("<none>")); }
};

} // namespace

TEST_F(LanguageMenu, IsASubmenuOfViewWithTheThreeChoices)
{
    QMenu* view = nullptr;
    for (QAction* top : window().menuBar()->actions())
        if (top->text() == QStringLiteral("&View"))
            view = top->menu();
    ASSERT_TRUE(view);
    QMenu* language = nullptr;
    for (QAction* action : view->actions())
        if (action->menu() && action->text() == QStringLiteral("L&anguage"))
            language = action->menu();
    ASSERT_TRUE(language) << "View > Language";
    QStringList texts;
    for (QAction* action : language->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Follow the System"), QStringLiteral("&English"),
                                  QStringLiteral("한국어(&K)")}));
}

TEST_F(LanguageMenu, AChoiceIsStoredAndSaidToTakeEffectAtTheNextStart)
{
    EXPECT_EQ(checked(), QStringList{QStringLiteral("&Follow the System")});
    const QString next = QStringLiteral("The language changes the next time Tollivar starts.");
    const struct {
        int id;
        const char* stored;
        const char* checked;
    } steps[] = {
        {ids::ID_VIEW_LANGUAGE_KOREAN, "ko", "한국어(&K)"},
        {ids::ID_VIEW_LANGUAGE_ENGLISH, "en", "&English"},
        {ids::ID_VIEW_LANGUAGE_SYSTEM, "", "&Follow the System"},
    };
    for (const auto& step : steps) {
        m_prompts.messages.clear();
        entry(step.id)->trigger();
        EXPECT_EQ(stored(), QString::fromUtf8(step.stored)) << step.checked;
        EXPECT_EQ(m_prompts.messages, QStringList{next}) << step.checked;
        EXPECT_EQ(checked(), QStringList{QString::fromUtf8(step.checked)});
    }

    m_prompts.messages.clear();
    entry(ids::ID_VIEW_LANGUAGE_SYSTEM)->trigger();
    EXPECT_TRUE(m_prompts.messages.isEmpty()) << "the choice already stored changes nothing";
}

TEST_F(LanguageMenu, AValueWrittenByHandIsCheckedAsTheLanguageItShows)
{
    const struct {
        const char* value;
        const char* checked;
    } rows[] = {
        {"ko_KR", "한국어(&K)"},
        {"fr", "&English"},
        {"", "&Follow the System"},
    };
    for (const auto& row : rows) {
        m_app.reset();
        ASSERT_TRUE(m_profile.writeString(kOptionSection, kLanguageKey, QString::fromUtf8(row.value)));
        EXPECT_EQ(checked(), QStringList{QString::fromUtf8(row.checked)}) << row.value;
    }
}

TEST_F(LanguageMenu, AChoiceThatCannotBeStoredSaysWhyAndNothingElse)
{
    // A folder where the profile should be: every write fails.
    Profile blocked(m_dir.filePath(QStringLiteral("blocked.ini")));
    ASSERT_TRUE(QDir().mkpath(blocked.filePath()));
    blocked.setWriteFailureHandler([this](const QString& message) { m_prompts.message(message); });
    CTollivarApp app(blocked, m_prompts);
    ASSERT_TRUE(app.InitInstance({}));
    m_prompts.messages.clear();
    CommandRouter& router = app.mainFrame()->router();
    router.updateStates();
    router.action(ids::ID_VIEW_LANGUAGE_KOREAN)->trigger();
    ASSERT_EQ(m_prompts.messages.size(), 1);
    EXPECT_TRUE(m_prompts.messages.front().startsWith(QStringLiteral("Cannot save blocked.ini: ")))
        << m_prompts.messages.front().toStdString();
    router.updateStates();
    EXPECT_TRUE(router.action(ids::ID_VIEW_LANGUAGE_SYSTEM)->isChecked()) << "still what is stored";
}
