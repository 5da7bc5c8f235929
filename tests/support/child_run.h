#pragma once
// Runs a piece of a test in a forked child, for what must not happen to the
// test process itself (a file-size limit, another user, a signal). The body
// returns the child's exit code and the text it reports back.
#include <QByteArray>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

struct ChildRun {
    bool exited = false; // rather than killed
    int code = -1;       // the exit code, when it exited
    int signal = 0;      // the signal, when it was killed
    QByteArray report;
};

template <typename Body>
ChildRun runInChild(Body body)
{
    ChildRun run;
    int fds[2];
    if (pipe(fds) != 0)
        return run;
    const pid_t child = fork();
    if (child < 0)
        return run;
    if (child == 0) {
        close(fds[0]);
        const std::pair<int, QByteArray> done = body();
        (void)!write(fds[1], done.second.constData(), size_t(done.second.size()));
        _exit(done.first);
    }
    close(fds[1]);
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        run.report.append(buffer, n);
    close(fds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return run;
    run.exited = WIFEXITED(status);
    run.code = run.exited ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return run;
}
