#pragma once
// The recent-file list, newest first, kept in the profile under
// "Recent File List" as File1, File2, ...
#include <QObject>
#include <QStringList>

class Profile;

class RecentFiles : public QObject {
    Q_OBJECT
public:
    explicit RecentFiles(Profile& profile, int capacity = 8, QObject* parent = nullptr);

    QStringList files() const { return m_files; }
    // The menu entry of files()[index]: "&<number> <path>", the number its
    // mnemonic and the path shown as it stands.
    QString menuText(int index) const;
    void add(const QString& path);
    void remove(const QString& path);

Q_SIGNALS:
    void changed();

private:
    void store();

    Profile& m_profile;
    int m_capacity;
    QStringList m_files;
};
