#include "platform/recent_files.h"

#include "platform/profile.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kSection = QStringLiteral("Recent File List");
QString keyOf(int i) { return QStringLiteral("File%1").arg(i + 1); }
}

RecentFiles::RecentFiles(Profile& profile, int capacity, QObject* parent)
    : QObject(parent), m_profile(profile), m_capacity(capacity)
{
    for (int i = 0; i < m_capacity; ++i) {
        const QString path = m_profile.readString(kSection, keyOf(i));
        if (!path.isEmpty() && !m_files.contains(path))
            m_files.append(path);
    }
}

QString RecentFiles::menuText(int index) const
{
    // An "&" of the path's own would be taken for a mnemonic.
    QString path = QDir::toNativeSeparators(m_files.at(index));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(path.replace(u'&', QStringLiteral("&&")));
}

void RecentFiles::add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!m_files.isEmpty() && m_files.front() == absolute)
        return;
    m_files.removeAll(absolute);
    m_files.prepend(absolute);
    while (m_files.size() > m_capacity)
        m_files.removeLast();
    store();
}

void RecentFiles::remove(const QString& path)
{
    if (m_files.removeAll(QFileInfo(path).absoluteFilePath()) > 0)
        store();
}

void RecentFiles::store()
{
    // The list moves down by one at each new file: one write for all of it.
    std::vector<std::pair<QString, QString>> entries;
    for (int i = 0; i < m_capacity; ++i) {
        const QString value = i < m_files.size() ? m_files.at(i) : QString();
        if (m_profile.readString(kSection, keyOf(i)) != value)
            entries.emplace_back(keyOf(i), value);
    }
    if (!entries.empty())
        m_profile.writeStrings(kSection, entries);
    Q_EMIT changed();
}
