// Bytes of a script file -> the text the editor would load -> the bytes a
// save would write. The editing control is modelled plainly: it keeps one
// U+2029 per line break (CR LF, CR, LF, U+2029 and its own structure marks).
//
// For a file with the mark, the saved text must be the file's text up to its
// first zero unit, every line break written as CR LF and U+FDD0/U+FDD1 as
// U+FFFD. A file without the mark is refused.
#include "document/script_file_format.h"
#include "editor/text_breaks.h"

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

// What the control holds after setPlainText(text).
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!script_file::startsWithMark(bytes)) {
        require(size < 2 || data[0] != 0xFF || data[1] != 0xFE);
        return 0; // refused: nothing is loaded, nothing is saved over it
    }

    const std::u16string units = script_file::decode(bytes.substr(2));
    require(units.size() <= (size - 2) / 2);
    require(units.find(u'\0') == std::u16string::npos);
    for (std::size_t i = 0; i < units.size(); ++i)
        require(units[i] == char16_t(data[2 + 2 * i] | data[3 + 2 * i] << 8));
    // It stopped at a zero unit or at the end of the whole units.
    require(units.size() == (size - 2) / 2 || (data[2 + 2 * units.size()] == 0 && data[3 + 2 * units.size()] == 0));

    const QString loaded = qtext::fromStd(units);
    const QString control = qtext::toControlText(loaded);
    require(qtext::holdsStructureMarks(loaded)
            == (loaded.contains(QChar(char16_t(0xFDD0))) || loaded.contains(QChar(char16_t(0xFDD1)))));
    require(!qtext::holdsStructureMarks(control) && control.size() == loaded.size());
    const QString saved = qtext::toWindowText(controlRaw(control));
    const std::string written = script_file::encode(qtext::toStd(saved));

    require(script_file::startsWithMark(written));
    require(script_file::decode(std::string_view(written).substr(2)) == expectedSave(units));
    return 0;
}
