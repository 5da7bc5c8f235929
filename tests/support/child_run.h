#pragma once
// Runs a piece of a test in a forked child, for what must not happen to the
// test process itself (a file-size limit, another user, a signal). The body
// returns the child's exit code and the text it reports back.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

struct ChildRun {
    bool exited = false; // rather than killed
    int code = -1;       // the exit code, when it exited
    int signal = 0;      // the signal, when it was killed
    QByteArray report;
};

// The same for a body that may end the child early, from wherever it is
// (a slot, a callback), with finish(code, report).
template <typename Body>
ChildRun runInChildUntilFinished(Body body)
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
        const auto finish = [fd = fds[1]](int code, const QByteArray& report) {
            (void)!write(fd, report.constData(), size_t(report.size()));
            _exit(code);
        };
        body(finish);
        finish(6, "the body did not finish");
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

template <typename Body>
ChildRun runInChild(Body body)
{
    return runInChildUntilFinished([&body](const auto& finish) {
        const std::pair<int, QByteArray> done = body();
        finish(done.first, done.second);
    });
}

// A program started beside the test that it talks to through pipes: the
// program tells a moment with a line on its output and waits on its input,
// so that the test acts at that very moment. Unlike QProcess, which reaps a
// child at once, a program killed here stays a zombie until reaped.
class SpawnedProgram {
public:
    SpawnedProgram(const QByteArray& program, const QList<QByteArray>& arguments)
    {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0)
            return;
        if (pipe2(out, O_CLOEXEC) != 0) {
            close(in[0]);
            close(in[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        std::vector<QByteArray> owned{program};
        owned.insert(owned.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (QByteArray& each : owned)
            argv.push_back(each.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, program.constData(), &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        m_input = in[1];
        m_output = out[0];
    }
    ~SpawnedProgram()
    {
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            reap();
        }
        if (m_input >= 0)
            close(m_input);
        if (m_output >= 0)
            close(m_output);
    }
    SpawnedProgram(const SpawnedProgram&) = delete;
    SpawnedProgram& operator=(const SpawnedProgram&) = delete;

    pid_t pid() const { return m_pid; }

    // The next line it writes, without its line feed; empty once it ends.
    QByteArray readLine()
    {
        QByteArray line;
        char c;
        while (m_output >= 0 && read(m_output, &c, 1) == 1 && c != '\n')
            line.append(c);
        return line;
    }

    // Killed and ended, but not reaped: a zombie from now on.
    bool killAndWaitUnreaped()
    {
        if (m_pid <= 0 || ::kill(m_pid, SIGKILL) != 0)
            return false;
        siginfo_t info {};
        return waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOWAIT) == 0;
    }

    bool isZombie() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        // "pid (name) state ...": the name may hold anything but ends at the last ')'.
        const qsizetype end = line.lastIndexOf(')');
        return end > 0 && line.mid(end + 2, 1) == "Z";
    }

    void reap()
    {
        int status = 0;
        while (m_pid > 0 && !m_reaped && waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_reaped = true;
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    bool m_reaped = false;
};
