#include "find_in_files/search_summary.h"

#include <QLocale>

namespace {

QString counted(qint64 n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(countText(n), QLatin1String(n == 1 ? one : many));
}

} // namespace

QString countText(qint64 n)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

QString searchingText(int searched, int total)
{
    return QStringLiteral("Searching\u2026 %1 of %2").arg(countText(searched), counted(total, "file", "files"));
}

QString summaryText(const FindSummary& s)
{
    QString text;
    if (s.total == 0)
        text = QStringLiteral("No files to search");
    else if (s.hits == 0)
        text = QStringLiteral("No hits in %1").arg(counted(s.searched - s.skipped, "file", "files"));
    else
        text = QStringLiteral("%1 in %2").arg(counted(s.hits, "hit", "hits"), counted(s.filesWithHits, "file", "files"));
    if (s.skipped > 0)
        text += QStringLiteral(", %1 skipped").arg(counted(s.skipped, "file", "files"));
    if (s.cutShort > 0)
        text += QStringLiteral(", %1 searched in part").arg(counted(s.cutShort, "file", "files"));
    if (s.hitLimit)
        return QStringLiteral("Stopped at %1: %2").arg(counted(s.hitLimitCount, "hit", "hits"), text);
    if (s.stopped)
        return QStringLiteral("Stopped after %1 of %2: %3").arg(countText(s.searched), counted(s.total, "file", "files"), text);
    return text;
}
