#include "app/editor_window.h"
#include "app/screenshot.h"
#include "document/tollivar_doc.h"
#include "platform/profile.h"
#include "platform/profile_location.h"
#include "platform/qt_prompts.h"
#include "platform/scripted_prompts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <memory>

int main(int argc, char** argv)
{
    chooseOffscreenPlatformForScreenshot(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tollivar"));
    QApplication::setApplicationVersion(QStringLiteral(TOLLIVAR_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Editor for NPC AI scripts"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption profileOption(QStringLiteral("profile"),
                                           QStringLiteral("Read and write settings in FILE."),
                                           QStringLiteral("FILE"));
    const QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
                                              QStringLiteral("Write the window to PNG after the first colouring and exit."),
                                              QStringLiteral("PNG"));
    parser.addOption(profileOption);
    parser.addOption(screenshotOption);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The script to open."), QStringLiteral("[FILE]"));
    parser.process(app);

    Profile profile(resolveProfilePath(parser.value(profileOption), QApplication::applicationFilePath()));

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

    EditorWindow window(profile, *prompts);
    if (shown)
        shown->setParentWidget(&window);
    // A file that cannot be opened at all ends the program; one that is
    // refused leaves an empty untitled document.
    const QStringList files = parser.positionalArguments();
    if (!files.isEmpty() && !window.document()->openDocumentFile(files.front()))
        return 1;
    window.show();
    if (screenshot)
        scheduleScreenshot(&window, parser.value(screenshotOption));
    return app.exec();
}
