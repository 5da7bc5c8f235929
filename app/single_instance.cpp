#include "app/single_instance.h"

#include "app/instance_message.h"
#include "document/private_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// The holder of the lock listens straight after taking it, so a start
// waits this long only on a holder whose socket was taken away.
constexpr auto kListenerWait = 2s;
constexpr auto kRetryPause = 10ms;
// How soon files held back are offered again.
constexpr auto kHoldRetry = 200ms;

QString causeOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Resolved as far as it exists, the rest as written: a profile not written
// yet gets the name it will have once it is.
QString canonicalPath(const QString& path)
{
    QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList rest;
    for (;;) {
        const QFileInfo info(absolute);
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty())
            return rest.isEmpty() ? canonical : QDir(canonical).filePath(rest.join(u'/'));
        if (info.isRoot())
            return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        rest.prepend(info.fileName());
        absolute = info.absolutePath();
    }
}

class Handle {
public:
    explicit Handle(int fd) : m_fd(fd) {}
    ~Handle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

bool addressOf(const QString& path, sockaddr_un& address)
{
    const QByteArray name = native(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

bool peerIsThisUser(int fd)
{
    ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

bool isSameFile(const QString& path, dev_t device, ino_t inode)
{
    struct stat status {};
    return ::lstat(native(path).constData(), &status) == 0 && status.st_dev == device && status.st_ino == inode;
}

// False when the deadline passed first.
bool waitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= 0ms)
            return false;
        pollfd watched{fd, events, 0};
        const int ready = ::poll(&watched, 1, int(left.count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return true; // let the call that follows say what is wrong
    }
}

} // namespace

// One connection to the serving process, read as its bytes come, until a
// whole message, a bad one, its end or its time is up.
class SingleInstance::Client : public QObject {
public:
    Client(int fd, std::chrono::milliseconds timeout, SingleInstance& owner)
        : QObject(&owner), m_fd(fd), m_owner(owner), m_reading(fd, QSocketNotifier::Read)
    {
        connect(&m_reading, &QSocketNotifier::activated, this, [this] { read(); });
        m_timeout.setSingleShot(true);
        connect(&m_timeout, &QTimer::timeout, this, [this] { m_owner.finish(this); });
        m_timeout.start(timeout);
    }
    ~Client() override { close(); }

    void close()
    {
        m_reading.setEnabled(false);
        m_timeout.stop();
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
    }

private:
    void read()
    {
        char buffer[16384];
        for (;;) {
            const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (got <= 0) {
                m_owner.finish(this); // gone before a whole message
                return;
            }
            m_bytes.append(buffer, size_t(got));
            instance_message::Decoded decoded = instance_message::decode(m_bytes);
            if (decoded.status == instance_message::Status::Incomplete)
                continue;
            if (decoded.status == instance_message::Status::Complete) {
                // A start that is gone by now opens its files itself.
                if (::send(m_fd, &instance_message::kTaken, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) {
                    QStringList files;
                    for (const std::string& path : decoded.paths)
                        files << QString::fromStdString(path);
                    m_owner.received(std::move(files));
                }
            }
            m_owner.finish(this);
            return;
        }
    }

    int m_fd;
    SingleInstance& m_owner;
    QSocketNotifier m_reading;
    QTimer m_timeout;
    std::string m_bytes; // never much more than a message may be: decode refuses more
};

QString SingleInstance::defaultFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime))
        return QDir(runtime).filePath(QStringLiteral("tollivar"));
    return QStringLiteral("/tmp/tollivar-%1").arg(::geteuid());
}

QString SingleInstance::socketPath(const QString& folder, const QString& profilePath)
{
    const QByteArray hash = QCryptographicHash::hash(canonicalPath(profilePath).toUtf8(), QCryptographicHash::Sha256);
    return QDir(folder).filePath(QString::fromLatin1(hash.toHex().left(32)));
}

SingleInstance::SingleInstance(QString folder, const QString& profilePath, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)), m_path(socketPath(m_folder, profilePath)),
      m_lockPath(m_path + QStringLiteral(".lock"))
{
    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(kHoldRetry);
    connect(&m_holdTimer, &QTimer::timeout, this, &SingleInstance::deliver);
}

SingleInstance::~SingleInstance()
{
    stop();
}

SingleInstance::Role SingleInstance::start(const QStringList& files)
{
    m_problem.clear();
    if (m_listener >= 0)
        return Role::Serving;
    std::vector<std::string> paths;
    for (const QString& file : files)
        paths.push_back(QFileInfo(file).absoluteFilePath().toStdString());
    const std::optional<std::string> message = instance_message::encode(paths);
    if (!message) {
        m_problem = QStringLiteral("%1 cannot be handed to another Tollivar.").arg(files.join(QStringLiteral(", ")));
        return Role::Alone;
    }
    sockaddr_un address;
    if (!addressOf(m_path, address)) {
        m_problem = QStringLiteral("%1 is too long for a socket name.").arg(m_path);
        return Role::Alone;
    }
    if (const QString cause = private_folder::prepare(m_folder); !cause.isEmpty()) {
        m_problem = QStringLiteral("Cannot use %1: %2.").arg(m_folder, cause);
        return Role::Alone;
    }

    const auto started = Clock::now();
    for (;;) {
        switch (claim()) {
        case Claim::Serving:
            return Role::Serving;
        case Claim::Failed:
            return Role::Alone;
        case Claim::Lost:
            continue;
        case Claim::Held:
            break;
        }
        const auto waited = Clock::now() - started;
        switch (handOver(*message)) {
        case Handing::Taken:
            return Role::HandedOver;
        case Handing::Failed:
            return Role::Alone;
        case Handing::NoListener:
            if (waited >= kListenerWait) {
                m_problem = QStringLiteral("Another Tollivar holds %1 but does not listen.").arg(m_lockPath);
                return Role::Alone;
            }
            break;
        case Handing::Dropped:
            // The holder is going away, or too busy to accept: once it has
            // gone, the lock is free.
            if (waited >= m_answerTimeout) {
                m_problem = QStringLiteral("The Tollivar running on this profile does not answer.");
                return Role::Alone;
            }
            break;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

SingleInstance::Claim SingleInstance::claim()
{
    const QByteArray name = native(m_lockPath);
    Handle lock(::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (lock.get() < 0) {
        if (errno == EINTR)
            return Claim::Lost;
        m_problem = QStringLiteral("Cannot open %1: %2.").arg(m_lockPath, causeOf(errno));
        return Claim::Failed;
    }
    struct stat held {};
    if (::fstat(lock.get(), &held) != 0 || !S_ISREG(held.st_mode) || held.st_uid != ::geteuid()) {
        m_problem = QStringLiteral("%1 is no file of this user's.").arg(m_lockPath);
        return Claim::Failed;
    }
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return Claim::Held;
        if (errno == EINTR)
            return Claim::Lost;
        m_problem = QStringLiteral("Cannot lock %1: %2.").arg(m_lockPath, causeOf(errno));
        return Claim::Failed;
    }
    // The last holder removes the file as it ends: a lock taken on a file
    // that has lost its name since it was opened here decides nothing.
    if (!isSameFile(m_lockPath, held.st_dev, held.st_ino))
        return Claim::Lost;
    m_lock = lock.release();
    m_lockDevice = held.st_dev;
    m_lockInode = held.st_ino;
    if (listen())
        return Claim::Serving;
    ::unlink(name.constData());
    ::close(std::exchange(m_lock, -1));
    return Claim::Failed;
}

bool SingleInstance::listen()
{
    const QByteArray name = native(m_path);
    sockaddr_un address;
    addressOf(m_path, address); // start() found that it fits
    // Whatever has the name now was left by a process that is gone: the
    // lock says none is serving.
    ::unlink(name.constData());
    Handle listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    struct stat bound {};
    // The mode is set before anyone can connect, whatever the umask.
    if (listener.get() < 0 || ::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::lstat(name.constData(), &bound) != 0 || ::chmod(name.constData(), 0600) != 0
        || ::listen(listener.get(), SOMAXCONN) != 0) {
        m_problem = QStringLiteral("Cannot listen on %1: %2.").arg(m_path, causeOf(errno));
        if (listener.get() >= 0)
            ::unlink(name.constData());
        return false;
    }
    m_listener = listener.release();
    m_socketDevice = bound.st_dev;
    m_socketInode = bound.st_ino;
    m_accepting = new QSocketNotifier(m_listener, QSocketNotifier::Read, this);
    connect(m_accepting, &QSocketNotifier::activated, this, &SingleInstance::acceptClients);
    return true;
}

SingleInstance::Handing SingleInstance::handOver(const std::string& message)
{
    const auto deadline = Clock::now() + m_answerTimeout;
    Handle socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.get() < 0) {
        m_problem = QStringLiteral("Cannot make a socket: %1.").arg(causeOf(errno));
        return Handing::Failed;
    }
    sockaddr_un address;
    addressOf(m_path, address);
    int connected;
    do
        connected = ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (connected != 0 && errno == EINTR);
    if (connected != 0) {
        if (errno == ENOENT || errno == ECONNREFUSED)
            return Handing::NoListener; // a holder about to listen, or one going away
        if (errno == EAGAIN)
            return Handing::Dropped; // a full queue: the holder is not accepting
        m_problem = QStringLiteral("Cannot connect to %1: %2.").arg(m_path, causeOf(errno));
        return Handing::Failed;
    }
    if (!peerIsThisUser(socket.get())) {
        m_problem = QStringLiteral("%1 is served by another user.").arg(m_path);
        return Handing::Failed;
    }
    for (size_t sent = 0; sent < message.size();) {
        if (!waitFor(socket.get(), POLLOUT, deadline))
            break;
        const ssize_t written = ::send(socket.get(), message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (written <= 0)
            return Handing::Dropped;
        sent += size_t(written);
    }
    char answer = 0;
    if (waitFor(socket.get(), POLLIN, deadline)) {
        ssize_t got;
        do
            got = ::recv(socket.get(), &answer, 1, 0);
        while (got < 0 && errno == EINTR);
        return got == 1 && answer == instance_message::kTaken ? Handing::Taken : Handing::Dropped;
    }
    m_problem = QStringLiteral("The Tollivar running on this profile does not answer.");
    return Handing::Failed;
}

void SingleInstance::acceptClients()
{
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        if (!peerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        m_clients.push_back(new Client(fd, m_clientTimeout, *this));
    }
}

void SingleInstance::finish(Client* client)
{
    client->close();
    std::erase(m_clients, client);
    client->deleteLater(); // it may be in its own handler
}

void SingleInstance::received(QStringList files)
{
    m_received.push_back(std::move(files));
    QMetaObject::invokeMethod(this, &SingleInstance::deliver, Qt::QueuedConnection);
}

void SingleInstance::setReceiver(Receiver receiver)
{
    m_receiver = std::move(receiver);
    if (!m_received.empty())
        QMetaObject::invokeMethod(this, &SingleInstance::deliver, Qt::QueuedConnection);
}

void SingleInstance::deliver()
{
    // A receiver that asks a question runs an event loop, in which more
    // files may come: they go after it, in order.
    if (m_delivering || !m_receiver)
        return;
    m_delivering = true;
    while (!m_received.empty()) {
        if (m_hold && m_hold()) {
            m_holdTimer.start();
            break;
        }
        const QStringList files = std::move(m_received.front());
        m_received.pop_front();
        m_receiver(files);
    }
    m_delivering = false;
}

void SingleInstance::stop()
{
    if (m_listener < 0)
        return;
    delete std::exchange(m_accepting, nullptr);
    for (Client* client : std::exchange(m_clients, {})) {
        client->close();
        client->deleteLater();
    }
    if (isSameFile(m_path, m_socketDevice, m_socketInode))
        ::unlink(native(m_path).constData());
    if (isSameFile(m_lockPath, m_lockDevice, m_lockInode))
        ::unlink(native(m_lockPath).constData());
    ::close(std::exchange(m_listener, -1));
    ::close(std::exchange(m_lock, -1));
}
