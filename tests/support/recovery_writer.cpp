// Writes recovery copies as a running editor does, and tells the test the
// moment it is at with a line on its output, then waits on its input, so
// that the test kills it at that very moment.
//   recovery_writer FOLDER hold ORIGINAL
//     writes one copy of ORIGINAL holding the script "unsaved", says
//     "written" and waits, holding it as a live run does;
//   recovery_writer FOLDER stop-in N
//     writes texts of 'a' and of 'b' in turn over one copy and, half way
//     through the Nth write, says "inside write N" and waits.
#include "document/recovery_store.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Until the test closes its end or kills this process.
int waitForTheTest()
{
    char c;
    while (read(STDIN_FILENO, &c, 1) > 0) {
    }
    return 0;
}

void say(const std::string& line)
{
    std::fputs((line + '\n').c_str(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const std::string mode = argv[2];
    recovery::LockedFile lock;
    if (mode == "hold") {
        recovery::Copy copy = recovery::copyFor(folder, recovery::Kind::Edits, QString::fromLocal8Bit(argv[3]),
                                                recovery::thisRun());
        const QByteArray unsaved = QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(u"unsaved"), 14);
        if (!recovery::write(copy, lock, unsaved).isEmpty())
            return 1;
        say("written");
        return waitForTheTest();
    }
    if (mode != "stop-in")
        return 2;
    const int stopIn = std::stoi(argv[3]);
    const QByteArray texts[] = {QByteArray(64 << 10, 'a'), QByteArray(48 << 10, 'b')};
    recovery::Copy copy = recovery::copyFor(folder, recovery::Kind::Edits, QStringLiteral("/scripts/ferry.txt"),
                                            recovery::thisRun());
    for (int write = 1;; ++write) {
        const QByteArray& text = texts[(write - 1) % 2];
        const QString cause = recovery::write(copy, lock, [&](const private_folder::Put& put) {
            const qsizetype half = text.size() / 2;
            if (!put(QByteArrayView(text).first(half)))
                return false;
            if (write == stopIn) {
                say("inside write " + std::to_string(write));
                waitForTheTest();
            }
            return put(QByteArrayView(text).sliced(half));
        });
        if (!cause.isEmpty())
            return 1;
    }
}
