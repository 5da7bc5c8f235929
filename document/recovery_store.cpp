#include "document/recovery_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <unistd.h>

namespace recovery {

namespace {

const QByteArray kMagic = "tollivar-recovery 2";
const QByteArray kFirstMagic = "tollivar-recovery 1";
// Beside the copies: the counter their sequence numbers come from.
const QString kSequenceFile = QStringLiteral("sequence");
constexpr qint64 kLargestSidecar = 64 * 1024;

QByteArray kindName(Kind kind)
{
    return kind == Kind::Edits ? "edits" : "before-save";
}

QString nameIn(const QString& path)
{
    return QFileInfo(path).fileName();
}

// A run's name in a file name: lower-case hex digits (a process id, in
// copies of the first format).
bool isRunName(QByteArrayView name)
{
    return !name.isEmpty() && name.size() <= 32
        && std::all_of(name.begin(), name.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool parseIdentity(const QByteArray& text, FileIdentity& identity)
{
    const QList<QByteArray> parts = text.split(':');
    bool device = false, inode = false;
    if (parts.size() == 2)
        identity = {parts[0].toULongLong(&device), parts[1].toULongLong(&inode)};
    return device && inode;
}

} // namespace

QString defaultFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/tollivar/recovery");
}

QString thisRun()
{
    // Drawn again in a forked child, which is a run of its own.
    static pid_t drawnFor = 0;
    static QString run;
    if (drawnFor != ::getpid()) {
        drawnFor = ::getpid();
        run = QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0');
    }
    return run;
}

QString thisRun(int nth)
{
    // Still a run's name: hex digits, at most 32 of them.
    return nth == 0 ? thisRun() : thisRun() + QString::number(nth, 16).rightJustified(8, u'0');
}

Copy copyFor(const QString& folder, Kind kind, const QString& original, const QString& run)
{
    Copy copy;
    copy.kind = kind;
    copy.original = original.isEmpty() ? QString() : QFileInfo(original).absoluteFilePath();
    copy.run = run;
    copy.folder = folder;
    const QByteArray hash = QCryptographicHash::hash(copy.original.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString base = QStringLiteral("%1/%2-%3-%4").arg(folder, QString::fromLatin1(hash), run, QString::fromLatin1(kindName(kind)));
    copy.copyPath = base + QStringLiteral(".txt");
    copy.sidecarPath = base + QStringLiteral(".info");
    return copy;
}

QByteArray sidecarText(const Copy& copy)
{
    QByteArray text = kMagic + "\nkind=" + kindName(copy.kind) + "\nrun=" + copy.run.toLatin1()
        + "\nsequence=" + QByteArray::number(copy.sequence)
        + "\ntime=" + copy.time.toUTC().toString(Qt::ISODateWithMs).toLatin1()
        + "\npath=" + QUrl::toPercentEncoding(copy.original) + "\n";
    if (copy.identity)
        text += "file=" + QByteArray::number(copy.identity->device) + ':' + QByteArray::number(copy.identity->inode) + '\n';
    if (!copy.leftAlone.isEmpty())
        text += "left-alone=" + QUrl::toPercentEncoding(copy.leftAlone) + '\n';
    return text;
}

bool parseSidecar(const QByteArray& text, Copy& copy)
{
    const QList<QByteArray> lines = text.split('\n');
    const bool first = lines.value(0) == kFirstMagic;
    if (!first && lines.value(0) != kMagic)
        return false;
    bool haveKind = false, haveRun = false, haveSequence = first, haveTime = false, havePath = false;
    copy.identity.reset();
    copy.leftAlone.clear();
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq), value = line.mid(eq + 1);
        if (key == "kind") {
            haveKind = value == "edits" || value == "before-save";
            copy.kind = value == "edits" ? Kind::Edits : Kind::BeforeSave;
        } else if (key == (first ? "pid" : "run")) {
            // A process id named the copies of the first format.
            haveRun = isRunName(value) && (!first || value.toLongLong() > 0);
            copy.run = QString::fromLatin1(value);
        } else if (key == "sequence" && !first) {
            copy.sequence = value.toULongLong(&haveSequence);
        } else if (key == "time") {
            copy.time = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODateWithMs);
            haveTime = copy.time.isValid();
        } else if (key == "path") {
            copy.original = QUrl::fromPercentEncoding(value);
            havePath = copy.original.isEmpty() || QFileInfo(copy.original).isAbsolute();
        } else if (key == "file" && !first) {
            FileIdentity identity;
            if (parseIdentity(value, identity))
                copy.identity = identity;
        } else if (key == "left-alone" && !first) {
            copy.leftAlone = QUrl::fromPercentEncoding(value);
        }
    }
    const bool forItsFile = copy.kind == Kind::Edits || (!copy.original.isEmpty() && (first || copy.identity));
    return haveKind && haveRun && haveSequence && haveTime && havePath && forItsFile;
}

QString write(Copy& copy, LockedFile& lock, const private_folder::Source& bytes)
{
    if (QString cause = private_folder::prepare(copy.folder); !cause.isEmpty())
        return cause;
    if (QString cause = private_folder::replace(copy.folder, nameIn(copy.copyPath), bytes, &lock); !cause.isEmpty())
        return cause;
    if (QString cause = private_folder::nextNumber(copy.folder, kSequenceFile, copy.sequence); !cause.isEmpty())
        return cause;
    copy.time = QDateTime::currentDateTimeUtc();
    const QByteArray sidecar = sidecarText(copy);
    return private_folder::replace(copy.folder, nameIn(copy.sidecarPath),
                                   [&sidecar](const private_folder::Put& put) { return put(sidecar); });
}

QString write(Copy& copy, LockedFile& lock, QByteArrayView bytes)
{
    return write(copy, lock, [bytes](const private_folder::Put& put) { return put(bytes); });
}

void remove(const Copy& copy, LockedFile& lock)
{
    // The sidecar first: a copy without it is never offered.
    private_folder::remove(copy.folder, nameIn(copy.sidecarPath));
    private_folder::remove(copy.folder, nameIn(copy.copyPath));
    lock.release();
}

ClaimResult claim(const Copy& copy, LockedFile& lock)
{
    return private_folder::claim(copy.folder, nameIn(copy.copyPath), lock);
}

QString leaveAlone(Copy& copy, const QString& why)
{
    copy.leftAlone = why;
    const QByteArray sidecar = sidecarText(copy);
    return private_folder::replace(copy.folder, nameIn(copy.sidecarPath),
                                   [&sidecar](const private_folder::Put& put) { return put(sidecar); });
}

QList<Copy> list(const QString& folder)
{
    QList<Copy> copies;
    QString cause;
    if (!private_folder::prepareExisting(folder, cause))
        return copies;
    for (const QString& name : private_folder::names(folder)) {
        if (!name.endsWith(QLatin1String(".info")))
            continue;
        QByteArray text;
        if (private_folder::read(folder, name, kLargestSidecar, text, cause) != file_reading::ReadResult::Complete)
            continue;
        Copy copy;
        if (!parseSidecar(text, copy))
            continue;
        // Named as this copy would be: a sidecar renamed or made up by hand is junk.
        const Copy expected = copyFor(folder, copy.kind, copy.original, copy.run);
        if (nameIn(expected.sidecarPath) != name || !private_folder::exists(folder, nameIn(expected.copyPath)))
            continue;
        copy.folder = folder;
        copy.copyPath = expected.copyPath;
        copy.sidecarPath = expected.sidecarPath;
        copies.append(copy);
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        return a.time != b.time ? a.time > b.time : a.sequence > b.sequence;
    });
    return copies;
}

void removeLeftovers(const QString& folder)
{
    QString cause;
    if (!private_folder::prepareExisting(folder, cause))
        return;
    // Named as copyFor names them; a temporary file adds a suffix.
    static const QRegularExpression name(
        QStringLiteral("^([0-9a-f]{16}-[0-9a-f]{1,32}-(?:edits|before-save))\\.(txt|info)(\\..+)?$"));
    const QStringList entries = private_folder::names(folder);
    const QSet<QString> present(entries.begin(), entries.end());
    for (const QString& entry : entries) {
        const QRegularExpressionMatch match = name.match(entry);
        if (!match.hasMatch())
            continue;
        const bool temporary = match.hasCaptured(3);
        const bool isCopy = match.captured(2) == QLatin1String("txt");
        const QString partner = match.captured(1) + (isCopy ? QStringLiteral(".info") : QStringLiteral(".txt"));
        if (!temporary && present.contains(partner))
            continue; // a whole pair
        // A live run never leaves a sidecar without its copy; anything else
        // it is writing or removing, it holds.
        LockedFile lock;
        if (!temporary && !isCopy)
            private_folder::remove(folder, entry);
        else if (private_folder::claim(folder, entry, lock) == ClaimResult::Taken)
            private_folder::remove(folder, entry);
    }
}

} // namespace recovery
