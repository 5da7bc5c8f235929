#pragma once
// A FIFO in a test's folder. Opening it for reading waits for a writer, so
// a reader that should have refused it would hang the test run; while the
// FIFO lives, a helper thread opens and closes it for writing now and then,
// which lets such a reader go on (it then sees an empty file) and the test
// fail instead of hang.
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class Fifo {
public:
    explicit Fifo(const QString& path) : m_path(QFile::encodeName(path).toStdString())
    {
        m_made = ::mkfifo(m_path.c_str(), 0600) == 0;
        m_thread = std::thread([this] { releaseWaitingReaders(); });
    }
    ~Fifo()
    {
        m_stop = true;
        m_thread.join();
    }
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    bool made() const { return m_made; }

private:
    void releaseWaitingReaders()
    {
        using namespace std::chrono_literals;
        // A reader that refuses the FIFO is done long before this.
        for (int i = 0; i < 50 && !m_stop; ++i)
            std::this_thread::sleep_for(20ms);
        while (!m_stop) {
            // Fails at once (ENXIO) while nobody waits to read.
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(20ms);
        }
    }

    std::string m_path;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
