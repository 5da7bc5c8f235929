#include "app/handed_files.h"
#include "app/interface_language.h"
#include "app/main_frame.h"
#include "app/screenshot.h"
#include "app/single_instance.h"
#include "app/tollivar_app.h"
#include "platform/profile.h"
#include "platform/profile_location.h"
#include "platform/qt_prompts.h"
#include "platform/scripted_prompts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLocale>
#include <memory>

int main(int argc, char** argv)
{
    chooseOffscreenPlatformForScreenshot(argc, argv);
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tollivar"));
    QApplication::setApplicationVersion(QStringLiteral(TOLLIVAR_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("tollivar"));
    // The installed theme icon when there is one, else the built-in copy.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tollivar"), QIcon(QStringLiteral(":/icons/tollivar.svg"))));

    QCommandLineOption profileOption(QStringLiteral("profile"), QString(), QStringLiteral("FILE"));
    QCommandLineOption screenshotOption(QStringLiteral("screenshot"), QString(), QStringLiteral("PNG"));
    // The profile names the language, which every text after this follows,
    // the help's included: a first pass finds the profile and says nothing;
    // the second reports any mistake on the command line.
    const QString profileArgument = [&] {
        QCommandLineParser firstPass;
        firstPass.addOptions({profileOption, screenshotOption});
        (void)firstPass.parse(QApplication::arguments());
        return firstPass.value(profileOption);
    }();
    const QString profilePath = resolveProfilePath(profileArgument, QApplication::applicationFilePath());
    const InterfaceTranslation translation(
        catalogueLanguage(storedLanguage(profilePath), QLocale::system().uiLanguages(), builtInCatalogues()));

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("main", "Editor for NPC AI scripts"));
    parser.addHelpOption();
    parser.addVersionOption();
    profileOption.setDescription(QCoreApplication::translate("main", "Read and write settings in FILE."));
    screenshotOption.setDescription(
        QCoreApplication::translate("main", "Write the window to PNG after the first colouring and exit."));
    parser.addOption(profileOption);
    parser.addOption(screenshotOption);
    parser.addPositionalArgument(QStringLiteral("FILE"), QCoreApplication::translate("main", "The script to open."),
                                 QStringLiteral("[FILE]"));
    parser.process(qapp);

    Profile profile(profilePath);

    // A screenshot run never waits for anyone: every chooser is cancelled.
    const bool screenshot = parser.isSet(screenshotOption);
    std::unique_ptr<Prompts> prompts;
    QtPrompts* shown = nullptr;
    if (screenshot) {
        prompts = std::make_unique<ScriptedPrompts>();
    } else {
        auto qtPrompts = std::make_unique<QtPrompts>();
        shown = qtPrompts.get();
        prompts = std::move(qtPrompts);
    }
    profile.setWriteFailureHandler([&prompts](const QString& message) { prompts->message(message); });
    profile.setReadFailureHandler([&prompts](const QString& message) { prompts->message(message); });

    CTollivarApp app(profile, *prompts);
    // One process a profile: a start on a profile that is served hands its
    // files over. A screenshot run is always a process of its own.
    SingleInstance instance(SingleInstance::defaultFolder(), profile.filePath());
    if (!screenshot && handedToRunningProcess(instance, parser.positionalArguments()))
        return 0;
    if (!app.InitInstance(parser.positionalArguments()))
        return 1;
    if (!screenshot)
        openHandedFilesIn(instance, app.windows());
    if (shown)
        shown->setParentWidget(app.mainFrame());
    if (screenshot)
        scheduleScreenshot(app.mainFrame(), parser.value(screenshotOption));
    return qapp.exec();
}
