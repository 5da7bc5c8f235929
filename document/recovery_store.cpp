#include "document/recovery_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <csignal>

namespace recovery {

namespace {

const QByteArray kMagic = "tollivar-recovery 1";

QByteArray kindName(Kind kind)
{
    return kind == Kind::Edits ? "edits" : "before-save";
}

QString writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString cause = file.errorString();
        file.cancelWriting();
        return cause;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace

QString defaultFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/tollivar/recovery");
}

Copy copyFor(const QString& folder, Kind kind, const QString& original, qint64 pid)
{
    Copy copy;
    copy.kind = kind;
    copy.original = original.isEmpty() ? QString() : QFileInfo(original).absoluteFilePath();
    copy.pid = pid;
    const QByteArray hash = QCryptographicHash::hash(copy.original.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString base = QStringLiteral("%1/%2-%3-%4")
                             .arg(folder, QString::fromLatin1(hash), QString::number(pid), QString::fromLatin1(kindName(kind)));
    copy.copyPath = base + QStringLiteral(".txt");
    copy.sidecarPath = base + QStringLiteral(".info");
    return copy;
}

QByteArray sidecarText(const Copy& copy)
{
    return kMagic + "\nkind=" + kindName(copy.kind) + "\npid=" + QByteArray::number(copy.pid)
        + "\ntime=" + copy.time.toUTC().toString(Qt::ISODateWithMs).toLatin1()
        + "\npath=" + QUrl::toPercentEncoding(copy.original) + "\n";
}

bool parseSidecar(const QByteArray& text, Copy& copy)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.value(0) != kMagic)
        return false;
    bool haveKind = false, havePid = false, haveTime = false, havePath = false;
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq), value = line.mid(eq + 1);
        if (key == "kind") {
            haveKind = value == "edits" || value == "before-save";
            copy.kind = value == "edits" ? Kind::Edits : Kind::BeforeSave;
        } else if (key == "pid") {
            copy.pid = value.toLongLong(&havePid);
            havePid = havePid && copy.pid > 0;
        } else if (key == "time") {
            copy.time = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODateWithMs);
            haveTime = copy.time.isValid();
        } else if (key == "path") {
            copy.original = QUrl::fromPercentEncoding(value);
            havePath = copy.original.isEmpty() || QFileInfo(copy.original).isAbsolute();
        }
    }
    return haveKind && havePid && haveTime && havePath && (copy.kind == Kind::Edits || !copy.original.isEmpty());
}

QString write(Copy& copy, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(copy.copyPath).absolutePath()))
        return QStringLiteral("cannot create the folder %1").arg(QFileInfo(copy.copyPath).absolutePath());
    copy.time = QDateTime::currentDateTimeUtc();
    if (QString cause = writeWhole(copy.copyPath, bytes); !cause.isEmpty())
        return cause;
    return writeWhole(copy.sidecarPath, sidecarText(copy));
}

void remove(const Copy& copy)
{
    // The sidecar first: a copy without it is never offered.
    QFile::remove(copy.sidecarPath);
    QFile::remove(copy.copyPath);
}

QList<Copy> list(const QString& folder)
{
    QList<Copy> copies;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.info")}, QDir::Files)) {
        QFile sidecar(info.filePath());
        if (info.size() > 64 * 1024 || !sidecar.open(QIODevice::ReadOnly))
            continue;
        Copy copy;
        if (!parseSidecar(sidecar.readAll(), copy))
            continue;
        // Named as this copy would be: a sidecar renamed or made up by hand is junk.
        const Copy expected = copyFor(folder, copy.kind, copy.original, copy.pid);
        if (QFileInfo(expected.sidecarPath).fileName() != info.fileName() || !QFileInfo(expected.copyPath).isFile())
            continue;
        copy.copyPath = expected.copyPath;
        copy.sidecarPath = expected.sidecarPath;
        copies.append(copy);
    }
    std::stable_sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.time > b.time; });
    return copies;
}

void removeLeftovers(const QString& folder)
{
    // Named as copyFor names them; a temporary file of QSaveFile's adds a suffix.
    static const QRegularExpression name(QStringLiteral("^([0-9a-f]{16}-([0-9]+)-(?:edits|before-save))\\.(txt|info)(\\..+)?$"));
    QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = name.match(entry);
        if (!match.hasMatch())
            continue;
        const qint64 pid = match.captured(2).toLongLong();
        if (processAlive(pid))
            continue; // still being written or removed
        const QString partner =
            match.captured(1) + (match.captured(3) == QLatin1String("txt") ? QStringLiteral(".info") : QStringLiteral(".txt"));
        if (match.hasCaptured(4) || !dir.exists(partner))
            dir.remove(entry);
    }
}

bool processAlive(qint64 pid)
{
    if (pid <= 0 || pid > 0x3FFFFFFF)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace recovery
