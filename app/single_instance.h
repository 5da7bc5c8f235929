#pragma once
// One process for each profile, so that two never write one profile: a
// start on a profile that a running process serves hands its files to that
// process and ends.
//
// The serving process listens on a local socket named after the profile (a
// hash of its canonical path, so any path length gives a short name) in a
// folder only this user can enter: $XDG_RUNTIME_DIR/tollivar, or
// /tmp/tollivar-<uid> without it. Who serves is decided by a lock file
// beside the socket, which the kernel lets go when its holder ends however
// it ends: of two starts at once exactly one gets it, and a socket left by
// a killed process is known as stale at once, with no wait on a timeout.
//
// Plain POSIX sockets rather than QLocalServer: the name must be removed
// only by the holder of the lock, and only if it is still the one this
// process bound; the socket file must be 0600 before anyone can connect;
// each end checks the other's user with SO_PEERCRED; and a start must never
// block on a listener that does not accept. That is a few calls each, and
// the event loop needs no more than QSocketNotifier.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

class QSocketNotifier;

class SingleInstance : public QObject {
public:
    enum class Role {
        Serving,    // this process serves the profile
        HandedOver, // the files went to the running process: this start ends
        Alone,      // neither could be done (see problem()): a process of its own, as before
    };
    using Receiver = std::function<void(const QStringList& files)>;

    // The folder of the sockets for this user.
    static QString defaultFolder();
    // The socket for a profile in `folder`: every spelling of one profile's
    // path gives the same name, whether or not the file exists yet.
    static QString socketPath(const QString& folder, const QString& profilePath);

    SingleInstance(QString folder, const QString& profilePath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Hands `files` (made absolute here) to the process serving the profile,
    // or becomes that process. Waits on a live process for its answer at
    // most the answer timeout, and never on one that is gone.
    Role start(const QStringList& files);
    QString problem() const { return m_problem; }

    // Takes each start's files, in order, from the event loop; those that
    // came before it was set are handed to it then.
    void setReceiver(Receiver receiver);
    // While this says so (a question is open, say), files wait; it is asked
    // again a moment later.
    void setHoldWhile(std::function<bool()> hold) { m_hold = std::move(hold); }
    // Stops serving: the name goes before the lock, so that the next start
    // finds no one and serves.
    void stop();

    // How long a connection may take to send its message before it is
    // dropped, so that a silent one holds nothing.
    void setClientTimeout(std::chrono::milliseconds timeout) { m_clientTimeout = timeout; }
    // How long a start waits for the running process to take its files.
    void setAnswerTimeout(std::chrono::milliseconds timeout) { m_answerTimeout = timeout; }

private:
    class Client;
    enum class Claim { Serving, Held, Lost, Failed };
    enum class Handing { Taken, NoListener, Dropped, Failed };

    Claim claim();
    bool listen();
    Handing handOver(const std::string& message);
    void acceptClients();
    void finish(Client* client);
    void received(QStringList files);
    void deliver();

    QString m_folder;
    QString m_path;     // the socket
    QString m_lockPath; // the lock file beside it
    QString m_problem;
    int m_lock = -1;
    int m_listener = -1;
    // Of the socket and the lock file this process made, to remove none but them.
    dev_t m_socketDevice = 0;
    ino_t m_socketInode = 0;
    dev_t m_lockDevice = 0;
    ino_t m_lockInode = 0;
    QSocketNotifier* m_accepting = nullptr;
    std::vector<Client*> m_clients;
    std::chrono::milliseconds m_clientTimeout{5000};
    std::chrono::milliseconds m_answerTimeout{10000};
    Receiver m_receiver;
    std::function<bool()> m_hold;
    QTimer m_holdTimer;
    std::deque<QStringList> m_received;
    bool m_delivering = false;
};
