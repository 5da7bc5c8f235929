#include "find_in_files/file_search.h"

#include "document/script_loading.h"
#include "document/unicode_text_file.h"
#include "find_in_files/text_matcher.h"
#include "find_in_files/unit_scan.h"
#include "platform/control_text.h"
#include "platform/scripted_prompts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <string>
#include <string_view>

namespace {

// The largest buffer kept for the next file; scripts are far smaller.
constexpr std::size_t kKeptBuffer = std::size_t(4) << 20;

// Walks the lines of a text forward, to the line that holds each offset asked
// for, so that placing all hits of a file reads it once.
class LineWalk {
public:
    explicit LineWalk(std::u16string_view text) : m_text(text) { findEnd(); }

    void moveTo(std::size_t offset)
    {
        while (m_next != std::u16string_view::npos && offset >= m_next) {
            m_start = m_next;
            ++m_number;
            findEnd();
        }
    }
    int number() const { return m_number; }
    std::size_t start() const { return m_start; }
    std::size_t end() const { return m_end; }
    std::u16string_view text() const { return m_text.substr(m_start, m_end - m_start); }

private:
    void findEnd()
    {
        const std::size_t i = unit_scan::findLineBreak(m_text, m_start);
        m_end = i == unit_scan::npos ? m_text.size() : i;
        if (i == unit_scan::npos)
            m_next = unit_scan::npos;
        else
            m_next = i + (m_text[i] == u'\r' && i + 1 < m_text.size() && m_text[i + 1] == u'\n' ? 2 : 1);
    }

    std::u16string_view m_text;
    std::size_t m_start = 0;
    std::size_t m_end = 0;
    std::size_t m_next = 0;
    int m_number = 1;
};

QString unreadableCause(const QString& path, const QString& cause)
{
    // Every file of a folder removed while the search ran fails alike.
    if (!QFileInfo::exists(QFileInfo(path).absolutePath()))
        return QCoreApplication::translate("file_search", "its folder is gone");
    return cause;
}

QString tooLargeReason()
{
    return QCoreApplication::translate("file_search", "too large: at most %1 characters can be edited")
        .arg(QLocale(QLocale::English).toString(qtext::kTextLimit));
}

} // namespace

FileResult FileSearch::search(const QString& path, const std::atomic<bool>& cancel, std::size_t maxHits)
{
    FileResult result;
    result.path = path;
    // The reader tells a file without the mark through its prompts; here
    // that is only kept, never shown.
    ScriptedPrompts unheard;
    // A fresh buffer for each file would cost as much as searching it.
    std::u16string& text = m_text;
    // The same caps as opening the script in the editor.
    const UnicodeTextRead read = ReadUnicodeText(path, unheard, kUnitsLoaded, text);
    const auto keepBuffer = qScopeGuard([&text] {
        if (text.capacity() > kKeptBuffer)
            std::u16string().swap(text);
    });
    switch (read.result) {
    case UnicodeTextRead::CannotOpen:
        result.skipped = unreadableCause(path, read.cause);
        return result;
    case UnicodeTextRead::NotUnicode:
        result.skipped = QCoreApplication::translate("file_search", "not a Unicode Text File");
        return result;
    case UnicodeTextRead::TooLarge:
        result.skipped = tooLargeReason();
        return result;
    case UnicodeTextRead::Failed:
        result.skipped = QCoreApplication::translate("file_search", "cannot be read: %1").arg(read.cause);
        return result;
    case UnicodeTextRead::Complete:
        break;
    }
    if (text.size() > std::size_t(qtext::kTextLimit) &&
        qtext::positionCount(QStringView(text.data(), qsizetype(text.size()))) > qtext::kTextLimit) {
        result.skipped = tooLargeReason();
        return result;
    }
    // The editor shows a script up to its first zero character, and a hit
    // beyond that could not be shown.
    std::u16string_view searched(text);
    const std::size_t zero = unit_scan::findZero(searched);
    if (zero != unit_scan::npos)
        searched = searched.substr(0, zero);

    LineWalk lines(searched);
    QString lineText; // shared by the hits of one line
    int lineOfText = 0;
    const bool whole = m_matcher.findAll(searched, cancel, [&](TextHit hit) {
        if (result.hits.size() == maxHits) {
            result.moreHits = true;
            return false;
        }
        lines.moveTo(hit.offset);
        if (lineOfText != lines.number()) {
            lineOfText = lines.number();
            const std::u16string_view line = lines.text();
            lineText = QString(reinterpret_cast<const QChar*>(line.data()), qsizetype(line.size()));
        }
        const std::size_t room = hit.offset < lines.end() ? lines.end() - hit.offset : 0;
        result.hits.push_back({lines.number(), int(hit.offset - lines.start()) + 1,
                               int(std::min(hit.length, room)), lineText});
        return true;
    });
    if (!whole && !result.moreHits) {
        result.hits.clear();
        return result;
    }
    if (zero != unit_scan::npos) {
        LineWalk toZero(text);
        toZero.moveTo(zero);
        result.cutShort = QCoreApplication::translate(
                              "file_search", "holds a zero character on line %1; the text after it was not searched")
                              .arg(toZero.number());
    }
    return result;
}
