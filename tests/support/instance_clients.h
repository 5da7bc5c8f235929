#pragma once
// Clients of a serving SingleInstance for the tests: a later start run on
// a thread of its own, while the test's event loop lets the server answer,
// and a raw connection that sends whatever bytes a test gives.
#include "app/single_instance.h"

#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// A later start on the profile, as another process would make it.
inline SingleInstance::Role startElsewhere(const QString& folder, const QString& profile, const QStringList& files)
{
    std::atomic<bool> done = false;
    SingleInstance::Role role = SingleInstance::Role::Alone;
    std::thread other([&] {
        SingleInstance later(folder, profile);
        role = later.start(files);
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done.load(); }, 60000))
        ADD_FAILURE() << "the later start did not end";
    other.join();
    return role;
}

class RawClient {
public:
    explicit RawClient(const QString& socketPath)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = socketPath.toLocal8Bit();
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        m_connected = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(m_fd); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool isConnected() const { return m_connected; }
    // Small messages only: they fit in the socket's buffer at once.
    bool send(const std::string& bytes)
    {
        return ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    void endSending() { ::shutdown(m_fd, SHUT_WR); }

    // What the server did with the connection, once it did something:
    // "taken" (its answer), "closed" (no answer), or "nothing" when the
    // hang guard ran out.
    std::string outcome()
    {
        const bool ready = QTest::qWaitFor([this] {
            pollfd watched{m_fd, POLLIN, 0};
            return ::poll(&watched, 1, 0) > 0;
        }, 60000);
        if (!ready)
            return "nothing";
        char answer = 0;
        const ssize_t got = ::recv(m_fd, &answer, 1, 0);
        if (got == 1)
            return answer == 'T' ? "taken" : "answered " + std::string(1, answer);
        // Closed with bytes unread, the connection is reset.
        return got == 0 || errno == ECONNRESET ? "closed" : "error " + std::to_string(errno);
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};
