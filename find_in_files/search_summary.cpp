#include "find_in_files/search_summary.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// One text for each form, as a translation may need the number elsewhere.
QString counted(qint64 n, const char* one, const char* many)
{
    return QCoreApplication::translate("search_summary", n == 1 ? one : many).arg(countText(n));
}

QString hitsCounted(FolderTask task, qint64 n)
{
    return task == FolderTask::Check ? problemsText(n) : hitsText(n);
}

// What a check could not tell, since the lists it needs are not loaded.
QString namesUnchecked(const FindSummary& s)
{
    if (!s.atNamesChecked && !s.pageNamesChecked)
        return QCoreApplication::translate("search_summary", "; names not checked: the data lists are not loaded");
    if (!s.atNamesChecked)
        return QCoreApplication::translate("search_summary", "; @names not checked: the item or NPC list is not loaded");
    if (!s.pageNamesChecked)
        return QCoreApplication::translate("search_summary", "; page names not checked: the page list is not loaded");
    return {};
}

QString findText(const FindSummary& s)
{
    if (s.total == 0)
        return QCoreApplication::translate("search_summary", "No files to search");
    if (s.hits == 0)
        return QCoreApplication::translate("search_summary", "No hits in %1").arg(filesText(s.searched - s.skipped));
    return foundText(FolderTask::Find, s.hits, s.filesWithHits);
}

QString checkText(const FindSummary& s)
{
    if (s.total == 0)
        return QCoreApplication::translate("search_summary", "No files to check");
    const int scripts = s.searched - s.skipped;
    if (s.hits == 0)
        return QCoreApplication::translate("search_summary", "No problems in %1").arg(scriptsText(scripts));
    return QCoreApplication::translate("search_summary", "%1 in %2 of %3").arg(problemsText(s.hits), countText(s.filesWithHits), scriptsText(scripts));
}

} // namespace

QString countText(qint64 n)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

QString filesText(qint64 n)
{
    return counted(n, QT_TRANSLATE_NOOP("search_summary", "%1 file"), QT_TRANSLATE_NOOP("search_summary", "%1 files"));
}

QString hitsText(qint64 n)
{
    return counted(n, QT_TRANSLATE_NOOP("search_summary", "%1 hit"), QT_TRANSLATE_NOOP("search_summary", "%1 hits"));
}

QString problemsText(qint64 n)
{
    return counted(n, QT_TRANSLATE_NOOP("search_summary", "%1 problem"),
                   QT_TRANSLATE_NOOP("search_summary", "%1 problems"));
}

QString scriptsText(qint64 n)
{
    return counted(n, QT_TRANSLATE_NOOP("search_summary", "%1 script"),
                   QT_TRANSLATE_NOOP("search_summary", "%1 scripts"));
}

QString progressText(FolderTask task, int searched, int total)
{
    return (task == FolderTask::Check ? QCoreApplication::translate("search_summary", "Checking\u2026 %1 of %2") : QCoreApplication::translate("search_summary", "Searching\u2026 %1 of %2"))
        .arg(countText(searched), filesText(total));
}

QString foundText(FolderTask task, int hits, int files)
{
    return QCoreApplication::translate("search_summary", "%1 in %2").arg(hitsCounted(task, hits), filesText(files));
}

QString summaryText(const FindSummary& s)
{
    const bool check = s.task == FolderTask::Check;
    QString text = check ? checkText(s) : findText(s);
    if (s.skipped > 0)
        text += QCoreApplication::translate("search_summary", ", %1 skipped").arg(filesText(s.skipped));
    if (s.cutShort > 0)
        text += (check ? QCoreApplication::translate("search_summary", ", %1 checked in part") : QCoreApplication::translate("search_summary", ", %1 searched in part")).arg(filesText(s.cutShort));
    if (check && s.total > 0)
        text += namesUnchecked(s);
    if (s.hitLimit)
        return QCoreApplication::translate("search_summary", "Stopped at %1: %2").arg(hitsCounted(s.task, s.hitLimitCount), text);
    if (s.stopped)
        return QCoreApplication::translate("search_summary", "Stopped after %1 of %2: %3").arg(countText(s.searched), filesText(s.total), text);
    return text;
}
