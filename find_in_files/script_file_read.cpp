#include "find_in_files/script_file_read.h"

#include "document/script_loading.h"
#include "document/unicode_text_file.h"
#include "find_in_files/line_walk.h"
#include "find_in_files/unit_scan.h"
#include "platform/control_text.h"
#include "platform/scripted_prompts.h"

#include <QFileInfo>
#include <QLocale>

namespace {

// The largest buffer kept for the next file; scripts are far smaller.
constexpr std::size_t kKeptBuffer = std::size_t(4) << 20;

QString unreadableCause(const QString& path, const QString& cause)
{
    // Every file of a folder removed while the search ran fails alike.
    if (!QFileInfo::exists(QFileInfo(path).absolutePath()))
        return QStringLiteral("its folder is gone");
    return cause;
}

QString tooLargeReason()
{
    return QStringLiteral("too large: at most %1 characters can be edited")
        .arg(QLocale(QLocale::English).toString(qtext::kTextLimit));
}

} // namespace

ScriptFileReader::Read ScriptFileReader::read(const QString& path)
{
    // A fresh buffer for each file would cost as much as searching it; one
    // grown for a large file goes.
    if (m_text.capacity() > kKeptBuffer)
        std::u16string().swap(m_text);
    Read result;
    // The reader tells a file without the mark through its prompts; here
    // that is only kept, never shown.
    ScriptedPrompts unheard;
    const UnicodeTextRead read = ReadUnicodeText(path, unheard, kUnitsLoaded, m_text);
    switch (read.result) {
    case UnicodeTextRead::CannotOpen:
        result.skipped = unreadableCause(path, read.cause);
        return result;
    case UnicodeTextRead::NotUnicode:
        result.skipped = QStringLiteral("not a Unicode Text File");
        return result;
    case UnicodeTextRead::TooLarge:
        result.skipped = tooLargeReason();
        return result;
    case UnicodeTextRead::Failed:
        result.skipped = QStringLiteral("cannot be read: %1").arg(read.cause);
        return result;
    case UnicodeTextRead::Complete:
        break;
    }
    if (m_text.size() > std::size_t(qtext::kTextLimit)
        && qtext::positionCount(QStringView(m_text.data(), qsizetype(m_text.size()))) > qtext::kTextLimit) {
        result.skipped = tooLargeReason();
        return result;
    }
    // The editor shows a script up to its first zero character, and what
    // lies beyond it could not be shown.
    std::size_t shown = m_text.size();
    const std::size_t zero = unit_scan::findZero(m_text);
    if (zero != unit_scan::npos) {
        shown = zero;
        LineWalk toZero(m_text);
        toZero.moveTo(zero);
        result.zeroLine = toZero.number();
    }
    result.text = std::span<char16_t>(m_text.data(), shown);
    return result;
}
