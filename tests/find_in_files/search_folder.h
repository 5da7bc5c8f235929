#pragma once
// A folder of scripts in a temporary folder, and a FolderSearch whose
// signals are recorded, for the tests of the search, the check and the pane.
#include "find_in_files/folder_search.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

class SearchFolder : public ::testing::Test {
protected:
    SearchFolder()
    {
        QObject::connect(&m_search, &FolderSearch::resultsArrived, [this](const std::vector<FileResult>& results) {
            m_results.insert(m_results.end(), results.begin(), results.end());
            ++m_batches;
        });
        QObject::connect(&m_search, &FolderSearch::progress,
                         [this](int searched, int total) { m_progress.emplace_back(searched, total); });
        QObject::connect(&m_search, &FolderSearch::finished, [this](const FindSummary& s) { m_summary = s; });
    }

    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    QString relative(const QString& full) const { return QDir(m_dir.path()).relativeFilePath(full); }

    QString writeBytes(const QString& relative, const QByteArray& bytes)
    {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
        EXPECT_EQ(file.write(bytes), bytes.size());
        return full;
    }
    // FF FE and the text as UTF-16 little-endian: a script as the editor saves it.
    QString writeScript(const QString& relative, const QString& text)
    {
        QByteArray bytes("\xFF\xFE", 2);
        for (QChar c : text) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
        return writeBytes(relative, bytes);
    }

    FindInFilesOptions options(const QString& findWhat) const
    {
        FindInFilesOptions o;
        o.text.findWhat = findWhat;
        o.folder = m_dir.path();
        return o;
    }

    // Starts the search and waits for its end.
    const FindSummary& search(const FindInFilesOptions& o)
    {
        m_summary.reset();
        m_results.clear();
        QString error;
        EXPECT_TRUE(m_search.start(o, &error)) << error.toStdString();
        waitForEnd();
        return *m_summary;
    }
    // Starts a check of the folder against `names` and waits for its end.
    const FindSummary& check(const GameNameSets& names)
    {
        m_summary.reset();
        m_results.clear();
        m_search.startCheck(options(QString()), names);
        waitForEnd();
        return *m_summary;
    }
    void waitForEnd()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_summary.has_value(); }, 60000));
        if (!m_summary)
            m_summary.emplace();
    }

    // "file:line:column:length:line text" for every hit, in the order shown.
    QStringList hits() const
    {
        QStringList out;
        for (const FileResult& result : m_results)
            for (const FindHit& hit : result.hits)
                out << QStringLiteral("%1:%2:%3:%4:%5")
                           .arg(relative(result.path))
                           .arg(hit.line)
                           .arg(hit.column)
                           .arg(hit.length)
                           .arg(hit.lineText);
        return out;
    }
    // "file:line:column:length:message" for every problem, in the order shown.
    QStringList problems() const
    {
        QStringList out;
        for (const FileResult& result : m_results)
            for (const FindHit& hit : result.hits)
                out << QStringLiteral("%1:%2:%3:%4:%5")
                           .arg(relative(result.path))
                           .arg(hit.line)
                           .arg(hit.column)
                           .arg(hit.length)
                           .arg(hit.problem);
        return out;
    }
    // "file: reason" for every file skipped or searched in part.
    QStringList skipped() const
    {
        QStringList out;
        for (const FileResult& result : m_results) {
            if (!result.skipped.isEmpty())
                out << relative(result.path) + QStringLiteral(": ") + result.skipped;
            if (!result.cutShort.isEmpty())
                out << relative(result.path) + QStringLiteral(": ") + result.cutShort;
        }
        return out;
    }

    QTemporaryDir m_dir;
    FolderSearch m_search;
    std::vector<FileResult> m_results;
    std::vector<std::pair<int, int>> m_progress;
    std::optional<FindSummary> m_summary;
    int m_batches = 0;
};

inline std::string lines(const QStringList& list)
{
    return list.join(u'\n').toStdString();
}
