#include "find_in_files/folder_walk.h"

#include "find_in_files/file_patterns.h"
#include "platform/wide_ctype.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

using FolderId = std::pair<dev_t, ino_t>;

QString systemCause(int error)
{
    return qt_error_string(error);
}

QString kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("folder_walk", "not a regular file (a FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("folder_walk", "not a regular file (a device)");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("folder_walk", "not a regular file (a socket)");
    return QCoreApplication::translate("folder_walk", "not a regular file");
}

std::u16string folded(const QString& name)
{
    std::u16string out;
    out.reserve(std::size_t(name.size()));
    for (QChar c : name)
        out.push_back(wide_ctype::toLower(c.unicode()));
    return out;
}

class Walk {
public:
    Walk(const FilePatterns& patterns, bool subfolders, const std::atomic<bool>& cancel,
         const std::function<void(WalkEntry)>& found)
        : m_patterns(patterns), m_subfolders(subfolders), m_cancel(cancel), m_found(found)
    {
    }

    void start(const QString& folder)
    {
        const QString root = QDir::cleanPath(folder);
        struct stat status {};
        if (::stat(QFile::encodeName(root).constData(), &status) != 0) {
            m_found({root, systemCause(errno)});
            return;
        }
        if (!S_ISDIR(status.st_mode)) {
            m_found({root, QCoreApplication::translate("folder_walk", "not a folder")});
            return;
        }
        visit(root, {status.st_dev, status.st_ino});
    }

private:
    struct Entry {
        QString name;
        std::u16string order; // the name folded, then the name itself
        struct stat status;
        int error; // of the stat; 0 when it worked
    };

    void visit(const QString& folder, FolderId id)
    {
        m_seen.emplace(id, folder);
        m_ancestors.push_back(id);
        std::vector<Entry> entries;
        const int error = list(folder, entries);
        if (error != 0) {
            m_found({folder, QCoreApplication::translate("folder_walk", "the folder cannot be listed: %1")
                                 .arg(systemCause(error))});
        } else {
            std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
                return a.order != b.order ? a.order < b.order : a.name < b.name;
            });
            for (const Entry& entry : entries) {
                if (m_cancel)
                    break;
                takeFile(folder, entry);
            }
            for (const Entry& entry : entries) {
                if (m_cancel)
                    break;
                if (m_subfolders && entry.error == 0 && S_ISDIR(entry.status.st_mode))
                    enter(join(folder, entry.name), {entry.status.st_dev, entry.status.st_ino});
            }
        }
        m_ancestors.pop_back();
    }

    void takeFile(const QString& folder, const Entry& entry)
    {
        const bool wanted = m_patterns.matches(entry.name);
        if (entry.error != 0) {
            // A link that leads nowhere is told of when it might have been
            // a file or, through a loop of links, a folder to search.
            if (wanted || (m_subfolders && entry.error == ELOOP))
                m_found({join(folder, entry.name), systemCause(entry.error)});
            return;
        }
        if (!wanted || S_ISDIR(entry.status.st_mode))
            return;
        m_found({join(folder, entry.name), S_ISREG(entry.status.st_mode) ? QString() : kindOf(entry.status.st_mode)});
    }

    void enter(const QString& folder, FolderId id)
    {
        if (std::find(m_ancestors.begin(), m_ancestors.end(), id) != m_ancestors.end()) {
            m_found({folder, QCoreApplication::translate("folder_walk", "a symbolic-link loop")});
            return;
        }
        const auto seen = m_seen.find(id);
        if (seen != m_seen.end()) {
            m_found({folder, QCoreApplication::translate("folder_walk", "the same folder as %1, searched there")
                                 .arg(seen->second)});
            return;
        }
        visit(folder, id);
    }

    // The folder's entries with what stat says of each, links followed;
    // errno when the folder cannot be read.
    static int list(const QString& folder, std::vector<Entry>& entries)
    {
        DIR* dir = ::opendir(QFile::encodeName(folder).constData());
        if (!dir)
            return errno;
        const int fd = ::dirfd(dir);
        errno = 0;
        while (const dirent* item = ::readdir(dir)) {
            const char* name = item->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            const QString decoded = QFile::decodeName(name);
            Entry entry{decoded, folded(decoded), {}, 0};
            if (::fstatat(fd, name, &entry.status, 0) != 0)
                entry.error = errno;
            entries.push_back(std::move(entry));
            errno = 0;
        }
        const int readError = errno;
        ::closedir(dir);
        return readError;
    }

    static QString join(const QString& folder, const QString& name)
    {
        return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
    }

    const FilePatterns& m_patterns;
    bool m_subfolders;
    const std::atomic<bool>& m_cancel;
    const std::function<void(WalkEntry)>& m_found;
    std::vector<FolderId> m_ancestors;
    std::map<FolderId, QString> m_seen;
};

} // namespace

void walkFolder(const QString& folder, const FilePatterns& patterns, bool subfolders,
                const std::atomic<bool>& cancel, const std::function<void(WalkEntry)>& found)
{
    Walk(patterns, subfolders, cancel, found).start(folder);
}
