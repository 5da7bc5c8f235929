#include "find_in_files/search_summary.h"

#include <QLocale>

namespace {

QString counted(qint64 n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(countText(n), QLatin1String(n == 1 ? one : many));
}

QString hitsCounted(FolderTask task, qint64 n)
{
    return task == FolderTask::Check ? counted(n, "problem", "problems") : counted(n, "hit", "hits");
}

// What a check could not tell, since the lists it needs are not loaded.
QString namesUnchecked(const FindSummary& s)
{
    if (!s.atNamesChecked && !s.pageNamesChecked)
        return QStringLiteral("; names not checked: the data lists are not loaded");
    if (!s.atNamesChecked)
        return QStringLiteral("; @names not checked: the item or NPC list is not loaded");
    if (!s.pageNamesChecked)
        return QStringLiteral("; page names not checked: the page list is not loaded");
    return {};
}

QString findText(const FindSummary& s)
{
    if (s.total == 0)
        return QStringLiteral("No files to search");
    if (s.hits == 0)
        return QStringLiteral("No hits in %1").arg(counted(s.searched - s.skipped, "file", "files"));
    return foundText(FolderTask::Find, s.hits, s.filesWithHits);
}

QString checkText(const FindSummary& s)
{
    if (s.total == 0)
        return QStringLiteral("No files to check");
    const int scripts = s.searched - s.skipped;
    if (s.hits == 0)
        return QStringLiteral("No problems in %1").arg(counted(scripts, "script", "scripts"));
    return QStringLiteral("%1 in %2 of %3")
        .arg(hitsCounted(FolderTask::Check, s.hits), countText(s.filesWithHits), counted(scripts, "script", "scripts"));
}

} // namespace

QString countText(qint64 n)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

QString progressText(FolderTask task, int searched, int total)
{
    return QStringLiteral("%1\u2026 %2 of %3")
        .arg(task == FolderTask::Check ? QStringLiteral("Checking") : QStringLiteral("Searching"), countText(searched),
             counted(total, "file", "files"));
}

QString foundText(FolderTask task, int hits, int files)
{
    return QStringLiteral("%1 in %2").arg(hitsCounted(task, hits), counted(files, "file", "files"));
}

QString summaryText(const FindSummary& s)
{
    const bool check = s.task == FolderTask::Check;
    QString text = check ? checkText(s) : findText(s);
    if (s.skipped > 0)
        text += QStringLiteral(", %1 skipped").arg(counted(s.skipped, "file", "files"));
    if (s.cutShort > 0)
        text += check ? QStringLiteral(", %1 checked in part").arg(counted(s.cutShort, "file", "files"))
                      : QStringLiteral(", %1 searched in part").arg(counted(s.cutShort, "file", "files"));
    if (check && s.total > 0)
        text += namesUnchecked(s);
    if (s.hitLimit)
        return QStringLiteral("Stopped at %1: %2").arg(hitsCounted(s.task, s.hitLimitCount), text);
    if (s.stopped)
        return QStringLiteral("Stopped after %1 of %2: %3").arg(countText(s.searched), counted(s.total, "file", "files"), text);
    return text;
}
