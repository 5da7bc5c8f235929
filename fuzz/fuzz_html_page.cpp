// Bytes of an HTML page -> the text the reference pane's box shows: the code
// units after the mark up to the first zero unit, an odd last byte dropped.
#include "platform/scripted_prompts.h"
#include "reference/page_text.h"

#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace {

void require(bool ok)
{
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer page(&bytes);
    require(page.open(QIODevice::ReadOnly));
    ScriptedPrompts prompts;
    QString shown;
    const UnicodeTextRead read = readPageText(page, QStringLiteral("page.htm"), prompts, qint64(size), shown);
    // Only pages that start with the mark are read; the others are refused.
    if (size < 2 || data[0] != 0xFF || data[1] != 0xFE) {
        require(read.result == UnicodeTextRead::NotUnicode && shown.isEmpty());
        require(prompts.messages == QStringList{QStringLiteral("page.htm is not a Unicode Text File!!!")});
        return 0;
    }
    require(read.result == UnicodeTextRead::Complete && prompts.messages.isEmpty());

    QString expected;
    for (std::size_t i = 2; i + 1 < size; i += 2) {
        const char16_t unit = char16_t(data[i] | data[i + 1] << 8);
        if (unit == 0)
            break;
        expected.append(QChar(unit));
    }
    require(shown == expected);
    return 0;
}
