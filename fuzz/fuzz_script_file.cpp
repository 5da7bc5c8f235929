// Bytes of a script file -> the text the document loads into its buffer -> the
// bytes a save would write. The buffer is modelled plainly: it keeps one
// U+2029 per line break (CR LF, CR, LF, U+2029 and its own structure marks).
//
// For a file with the mark, the saved text must be the file's text up to its
// first zero unit, every line break written as CR LF and U+FDD0/U+FDD1 as
// U+FFFD. A file without the mark is refused.
#include "document/script_file_format.h"
#include "document/script_loading.h"
#include "platform/control_text.h"
#include "platform/scripted_prompts.h"

#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void require(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// What the buffer holds after taking `text`.
QString controlRaw(const QString& text)
{
    QString raw;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        if (c == u'\r' || c == u'\n' || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1)
            raw.append(QChar(char16_t(0x2029)));
        else
            raw.append(QChar(c));
    }
    return raw;
}

// The expected saved text, worked out from the file's units alone.
std::u16string expectedSave(std::u16string_view units)
{
    std::u16string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        if (c == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') {
            out += u"\r\n";
            ++i;
        } else if (c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029) {
            out += u"\r\n";
        } else if (c == 0xFDD0 || c == 0xFDD1) {
            out += char16_t(0xFFFD);
        } else {
            out += c;
        }
    }
    return out;
}

// The text the document loads into its buffer and saves from it.
class PlainText {
public:
    void take(LoadedText loaded)
    {
        // The loader hands over the buffer's text and counts its lines.
        if (qtext::toControlText(loaded.text) != loaded.text || qtext::lineCount(loaded.text) != loaded.lines)
            __builtin_trap();
        raw = controlRaw(loaded.text);
    }
    bool windowTextChunks(const std::function<bool(std::u16string_view)>& sink) const
    {
        const QString text = qtext::toWindowText(raw);
        return sink(qtext::units(text));
    }

    QString raw = QStringLiteral("old text");
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer file(&bytes);
    require(file.open(QIODevice::ReadOnly));
    ScriptedPrompts prompts;
    PlainText text;
    const ScriptLoad loaded =
        LoadFromFile(file, QStringLiteral("s.txt"), [&text](LoadedText taken) { text.take(std::move(taken)); }, prompts);
    if (size < 2 || data[0] != 0xFF || data[1] != 0xFE) {
        // Refused: nothing is loaded, nothing is saved over it.
        require(loaded == ScriptLoad::Refused && text.raw.isEmpty());
        require(prompts.messages == QStringList{QStringLiteral("s.txt is not a Unicode Text File!!!")});
        return 0;
    }

    // The whole units after the mark, up to the first zero unit.
    std::u16string units;
    for (std::size_t i = 2; i + 1 < size; i += 2) {
        const char16_t unit = char16_t(data[i] | data[i + 1] << 8);
        if (unit == 0)
            break;
        units.push_back(unit);
    }
    const bool cut = units.size() < (size - 2) / 2;
    require(loaded == (cut ? ScriptLoad::CutAtZero : ScriptLoad::Whole));

    const std::u16string expected = expectedSave(units);
    QStringList messages;
    if (units.find(char16_t(0xFDD0)) != std::u16string::npos || units.find(char16_t(0xFDD1)) != std::u16string::npos)
        messages.append(QStringLiteral("s.txt holds the characters U+FDD0 or U+FDD1, which cannot be edited; "
                                       "they are shown as U+FFFD."));
    if (cut) {
        std::size_t lines = 1;
        for (std::size_t at = expected.find(u"\r\n"); at != std::u16string::npos; at = expected.find(u"\r\n", at + 2))
            ++lines;
        messages.append(QStringLiteral("s.txt holds a zero character on line %1; the text after it is not shown.")
                            .arg(lines));
    }
    require(prompts.messages == messages);

    std::string written(script_file::kMark, script_file::kMark + 2);
    require(text.windowTextChunks([&written](std::u16string_view chunk) {
        written += script_file::encode(chunk).substr(2);
        return true;
    }));
    require(written == script_file::encode(expected));
    return 0;
}
