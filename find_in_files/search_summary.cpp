#include "find_in_files/search_summary.h"

#include <QCoreApplication>
#include <QLocale>

QString countText(qint64 n)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

QString filesText(qint64 n)
{
    // One text for each form, as a translation may need the number elsewhere.
    return (n == 1 ? QCoreApplication::translate("search_summary", "%1 file")
                   : QCoreApplication::translate("search_summary", "%1 files"))
        .arg(countText(n));
}

QString hitsText(qint64 n)
{
    return (n == 1 ? QCoreApplication::translate("search_summary", "%1 hit")
                   : QCoreApplication::translate("search_summary", "%1 hits"))
        .arg(countText(n));
}

QString searchingText(int searched, int total)
{
    return QCoreApplication::translate("search_summary", "Searching\u2026 %1 of %2")
        .arg(countText(searched), filesText(total));
}

QString summaryText(const FindSummary& s)
{
    QString text;
    if (s.total == 0)
        text = QCoreApplication::translate("search_summary", "No files to search");
    else if (s.hits == 0)
        text = QCoreApplication::translate("search_summary", "No hits in %1").arg(filesText(s.searched - s.skipped));
    else
        text = QCoreApplication::translate("search_summary", "%1 in %2")
                   .arg(hitsText(s.hits), filesText(s.filesWithHits));
    if (s.skipped > 0)
        text += QCoreApplication::translate("search_summary", ", %1 skipped").arg(filesText(s.skipped));
    if (s.cutShort > 0)
        text +=
            QCoreApplication::translate("search_summary", ", %1 searched in part").arg(filesText(s.cutShort));
    if (s.hitLimit)
        return QCoreApplication::translate("search_summary", "Stopped at %1: %2")
            .arg(hitsText(s.hitLimitCount), text);
    if (s.stopped)
        return QCoreApplication::translate("search_summary", "Stopped after %1 of %2: %3")
            .arg(countText(s.searched), filesText(s.total), text);
    return text;
}
