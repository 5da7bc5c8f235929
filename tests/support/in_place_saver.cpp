// Opens a script as the program does, replaces its text and saves once, so
// that a test can kill it in the middle of the save.
//   in_place_saver [--user UID] [--stop-at kept] PROFILE SCRIPT NEW_TEXT
// NEW_TEXT is a script file whose text replaces the editor's. With --user,
// the process first becomes that user (from root), for whom a folder's mode
// bits count. With --stop-at kept it says "kept" once the old bytes are kept
// and the file is about to be rewritten, and waits there on its input until
// the test kills it. Exits 0 once saved, 1
// when the save failed (its messages go to stderr), 2 on bad arguments, 3
// when it could not get that far.
#include "app/main_frame.h"
#include "app/tollivar_app.h"
#include "document/tollivar_doc.h"
#include "editor/rich_editor_view.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"

#include <QApplication>
#include <QFile>
#include <QTextCursor>
#include <cstdio>
#include <string>
#include <string_view>
#include <grp.h>
#include <unistd.h>

namespace {

// Tells the test the moment, then waits to be killed there.
void stopHere(const char* moment)
{
    std::puts(moment);
    std::fflush(stdout);
    char c;
    while (read(STDIN_FILENO, &c, 1) > 0) {
    }
    _exit(4);
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    std::string stopAt;
    while (first + 1 < argc && std::string_view(argv[first]).starts_with("--")) {
        const std::string_view option = argv[first];
        if (option == "--user") {
            const auto id = uid_t(std::stoul(argv[first + 1]));
            if (setgroups(0, nullptr) != 0 || setgid(gid_t(id)) != 0 || setuid(id) != 0)
                return 3;
        } else if (option == "--stop-at") {
            stopAt = argv[first + 1];
        } else {
            return 2;
        }
        first += 2;
    }
    if (argc - first != 3 || (!stopAt.empty() && stopAt != "kept"))
        return 2;
    QApplication app(argc, argv);
    const QString script = QFile::decodeName(argv[first + 1]);
    QFile source(QFile::decodeName(argv[first + 2]));
    if (!source.open(QIODevice::ReadOnly))
        return 3;
    const QByteArray units = source.readAll().mid(2);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(units.constData()), units.size() / 2);

    Profile profile(QFile::decodeName(argv[first]));
    ScriptedPrompts prompts;
    CTollivarApp tollivar(profile, prompts);
    if (!tollivar.InitInstance({script}))
        return 3;
    CRichEditorView& editor = *tollivar.mainFrame()->GetEditorPane();
    // A large script comes in by parts; it is edited once all of it is in,
    // as its author would.
    while (editor.isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QTextCursor all(editor.document());
    all.select(QTextCursor::Document);
    editor.setTextCursor(all);
    if (!editor.ReplaceSel(text))
        return 3;
    // After the recovery keeper's own handler, which keeps the old bytes.
    if (stopAt == "kept")
        QObject::connect(tollivar.document(), &Document::inPlaceWriteStarting, [] { stopHere("kept"); });
    const bool saved = tollivar.document()->fileSave();
    for (const QString& message : prompts.messages)
        std::fprintf(stderr, "%s\n", qPrintable(message));
    return saved && !tollivar.document()->isModified() ? 0 : 1;
}
