#pragma once
// The settings file. Every read and every write goes back to the disk, so a
// hand edit made while the program runs is neither missed nor overwritten.
// Writes replace the file atomically; a write that fails leaves the old file
// as it was and says why.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The section that holds the program's switches and data locations.
inline const QString kOptionSection = QStringLiteral("OPTION");

class Profile
{
public:
    explicit Profile(QString filePath);

    QString filePath() const;

    // A missing or unreadable file reads as empty. Only a regular file of at
    // most 16 MiB is read; see setReadFailureHandler.
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = {}) const;
    // Leading blanks, an optional sign and decimal digits, clamped to int.
    // An absent or empty value gives the default, one that does not start
    // with a number gives 0.
    int readInt(const QString& section, const QString& key, int defaultValue) const;

    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInt(const QString& section, const QString& key, int value);
    // Several keys of one section in one write of the file: the file is
    // written, and synced to disk, once rather than once a key.
    bool writeStrings(const QString& section, const std::vector<std::pair<QString, QString>>& keysAndValues);

    // "Cannot save <file name>: <cause>." for the last failed write; empty
    // after a write that succeeded.
    QString lastError() const;
    // Called with lastError() on each failed write.
    void setWriteFailureHandler(std::function<void(const QString& message)> handler);
    // Called when a file that exists cannot be read ("Cannot open <file
    // name>: <cause>." or "<file name> is too large: ..."), once until a read
    // works again, not at every read.
    void setReadFailureHandler(std::function<void(const QString& message)> handler);

private:
    std::optional<QByteArray> read() const;
    bool fail(QString cause);

    QString m_filePath;
    QString m_lastError;
    std::function<void(const QString&)> m_onWriteFailure;
    std::function<void(const QString&)> m_onReadFailure;
    mutable QString m_readFailureShown; // until a read works again
};
