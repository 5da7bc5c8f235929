#include "app/editor_window.h"
#include "platform/profile.h"
#include "platform/profile_location.h"
#include "platform/qt_prompts.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv)
{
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
    parser.addOption(profileOption);
    parser.process(app);

    Profile profile(resolveProfilePath(parser.value(profileOption), QApplication::applicationFilePath()));
    QtPrompts prompts;
    profile.setWriteFailureHandler([&prompts](const QString& message) { prompts.message(message); });

    EditorWindow window(profile, prompts);
    prompts.setParentWidget(&window);
    window.show();
    return app.exec();
}
