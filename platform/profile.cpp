#include "platform/profile.h"

#include "platform/file_reading.h"
#include "platform/ini_format.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <climits>
#include <optional>
#include <utility>

namespace {

std::string utf8(const QString& s)
{
    return s.toUtf8().toStdString();
}

// Leading blanks, optional sign, decimal digits; clamped rather than wrapped.
int leadingInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const long long limit = negative ? -(long long)INT_MIN : INT_MAX;
    long long n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + (text[i] - '0');
        if (n >= limit) {
            n = limit;
            break;
        }
    }
    return int(negative ? -n : n);
}

// No hand-kept profile comes near this; a larger file is refused rather
// than read into memory.
constexpr qint64 kReadCap = 16 * file_reading::kMiB;

struct ReadFailure {
    QString cause;   // for "Cannot save <file name>: <cause>."
    QString message; // what the person is told
};

// Missing is not an error: the first write creates the file.
std::optional<QByteArray> readBytes(const QString& path, ReadFailure* failure)
{
    if (!QFileInfo::exists(path))
        return QByteArray();
    const QString name = QFileInfo(path).fileName();
    QFile file;
    QString cause;
    if (!file_reading::openRegularFile(file, path, &cause)) {
        *failure = {cause, QCoreApplication::translate("Profile", "Cannot open %1: %2.").arg(name, cause)};
        return std::nullopt;
    }
    QByteArray bytes;
    switch (file_reading::readToEnd(file, kReadCap, bytes)) {
    case file_reading::ReadResult::Complete:
        return bytes;
    case file_reading::ReadResult::TooLarge:
        *failure = {QCoreApplication::translate("Profile", "it is larger than %1 MiB")
                        .arg(kReadCap / file_reading::kMiB),
                    file_reading::tooLargeMessage(name, kReadCap)};
        return std::nullopt;
    case file_reading::ReadResult::Failed:
        break;
    }
    *failure = {file.errorString(),
                QCoreApplication::translate("Profile", "Cannot read %1: %2.").arg(name, file.errorString())};
    return std::nullopt;
}

IniDocument parsed(const QByteArray& bytes)
{
    return IniDocument::parse(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

} // namespace

Profile::Profile(QString filePath)
    : m_filePath(std::move(filePath))
{
}

QString Profile::filePath() const
{
    return m_filePath;
}

std::optional<QByteArray> Profile::read() const
{
    ReadFailure failure;
    auto bytes = readBytes(m_filePath, &failure);
    if (bytes) {
        m_readFailureShown.clear();
    } else if (failure.message != m_readFailureShown) {
        m_readFailureShown = failure.message;
        if (m_onReadFailure)
            m_onReadFailure(failure.message);
    }
    return bytes;
}

QString Profile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const
{
    const auto bytes = read();
    if (!bytes)
        return defaultValue;
    const auto value = parsed(*bytes).value(utf8(section), utf8(key));
    return value ? QString::fromStdString(*value) : defaultValue;
}

int Profile::readInt(const QString& section, const QString& key, int defaultValue) const
{
    const auto bytes = read();
    if (!bytes)
        return defaultValue;
    const auto value = parsed(*bytes).value(utf8(section), utf8(key));
    if (!value || value->empty())
        return defaultValue;
    return leadingInt(*value);
}

bool Profile::writeString(const QString& section, const QString& key, const QString& value)
{
    return writeStrings(section, {{key, value}});
}

bool Profile::writeStrings(const QString& section, const std::vector<std::pair<QString, QString>>& keysAndValues)
{
    const std::string sectionBytes = utf8(section);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [key, value] : keysAndValues) {
        entries.emplace_back(utf8(key), utf8(value));
        const std::string_view problem = IniDocument::entryProblem(sectionBytes, entries.back().first, entries.back().second);
        if (!problem.empty())
            return fail(QCoreApplication::translate("IniDocument", std::string(problem).c_str()));
    }

    // An existing file we cannot read must not be replaced by one holding
    // only the new key.
    ReadFailure failure;
    const auto before = readBytes(m_filePath, &failure);
    if (!before)
        return fail(failure.cause);

    IniDocument doc = parsed(*before);
    for (const auto& [key, value] : entries)
        doc.setValue(sectionBytes, key, value);
    const std::string after = doc.serialize();
    const QByteArray afterBytes(after.data(), qsizetype(after.size()));
    // Nothing to change: spare the disk and the file's time stamp.
    if (afterBytes == *before) {
        m_lastError.clear();
        return true;
    }

    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QCoreApplication::translate("Profile", "the folder %1 cannot be created")
                        .arg(QDir::toNativeSeparators(folder)));

    // Unbuffered: a buffered QSaveFile loses a write that fails in commit's
    // flush (a full disk, the file-size limit) and renames the cut file in.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    // A short write is no error to the device; the next one names the cause.
    for (qint64 done = 0; done < afterBytes.size();) {
        const qint64 written = file.write(afterBytes.constData() + done, afterBytes.size() - done);
        if (written <= 0)
            return fail(file.errorString());
        done += written;
    }
    if (!file.commit())
        return fail(file.errorString());

    m_lastError.clear();
    return true;
}

bool Profile::writeInt(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

QString Profile::lastError() const
{
    return m_lastError;
}

void Profile::setWriteFailureHandler(std::function<void(const QString& message)> handler)
{
    m_onWriteFailure = std::move(handler);
}

void Profile::setReadFailureHandler(std::function<void(const QString& message)> handler)
{
    m_onReadFailure = std::move(handler);
}

bool Profile::fail(QString cause)
{
    if (cause.isEmpty())
        cause = QCoreApplication::translate("Profile", "unknown error");
    while (cause.endsWith(u'.'))
        cause.chop(1);
    m_lastError =
        QCoreApplication::translate("Profile", "Cannot save %1: %2.").arg(QFileInfo(m_filePath).fileName(), cause);
    if (m_onWriteFailure)
        m_onWriteFailure(m_lastError);
    return false;
}
