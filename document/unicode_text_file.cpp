#include "document/unicode_text_file.h"

#include "document/script_file_format.h"
#include "platform/prompts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <bit>

bool IsUnicodeTextFile(QIODevice& file, const QString& fileName, Prompts& prompts)
{
    char mark[2] = {};
    const bool read = file.seek(0) && file.read(mark, 2) == 2;
    if (read && script_file::startsWithMark(std::string_view(mark, 2)))
        return true;
    prompts.message(QCoreApplication::translate("unicode_text_file", "%1 is not a Unicode Text File!!!").arg(fileName));
    return false;
}

namespace {

// The units after the mark, the file positioned just after it.
template <typename Text>
UnicodeTextRead readAfterMark(QIODevice& file, qint64 maxUnits, Text& text, file_reading::OverCap over)
{
    const file_reading::ReadResult read = file_reading::readUnitsToEnd(file, 2 * maxUnits, text, over);
    if constexpr (std::endian::native == std::endian::big) {
        char16_t* units = reinterpret_cast<char16_t*>(text.data());
        for (decltype(text.size()) i = 0; i < text.size(); ++i)
            units[i] = char16_t(units[i] >> 8 | units[i] << 8);
    }
    switch (read) {
    case file_reading::ReadResult::Complete:
        return {UnicodeTextRead::Complete, {}};
    case file_reading::ReadResult::TooLarge:
        return {UnicodeTextRead::TooLarge, {}};
    case file_reading::ReadResult::Failed:
        break;
    }
    return {UnicodeTextRead::Failed, file.errorString()};
}

template <typename Text>
UnicodeTextRead readText(QIODevice& file, const QString& fileName, Prompts& prompts, qint64 maxUnits, Text& text,
                         file_reading::OverCap over)
{
    text.clear();
    if (!IsUnicodeTextFile(file, fileName, prompts))
        return {UnicodeTextRead::NotUnicode, {}};
    return readAfterMark(file, maxUnits, text, over);
}

template <typename Text>
UnicodeTextRead readPath(const QString& path, Prompts& prompts, qint64 maxUnits, Text& text)
{
    text.clear();
    QFile file;
    QString cause;
    if (!file_reading::openRegularFile(file, path, &cause))
        return {UnicodeTextRead::CannotOpen, cause};
    return readText(file, QFileInfo(path).fileName(), prompts, maxUnits, text, file_reading::OverCap::KeepNothing);
}

} // namespace

UnicodeTextRead ReadUnicodeText(QIODevice& file, const QString& fileName, Prompts& prompts, qint64 maxUnits,
                                QString& text, file_reading::OverCap over)
{
    return readText(file, fileName, prompts, maxUnits, text, over);
}

UnicodeTextRead ReadUnicodeText(QIODevice& file, const QString& fileName, Prompts& prompts, qint64 maxUnits,
                                std::u16string& text, file_reading::OverCap over)
{
    return readText(file, fileName, prompts, maxUnits, text, over);
}

UnicodeTextRead ReadUnicodeText(const QString& path, Prompts& prompts, qint64 maxUnits, QString& text)
{
    return readPath(path, prompts, maxUnits, text);
}

UnicodeTextRead ReadUnicodeText(const QString& path, Prompts& prompts, qint64 maxUnits, std::u16string& text)
{
    return readPath(path, prompts, maxUnits, text);
}

UnicodeTextRead PeekUnicodeText(const QString& path, qint64 maxUnits, QString& text)
{
    text.clear();
    QFile file;
    QString cause;
    if (!file_reading::openRegularFile(file, path, &cause))
        return {UnicodeTextRead::CannotOpen, cause};
    char mark[2] = {};
    if (file.read(mark, 2) != 2 || !script_file::startsWithMark(std::string_view(mark, 2)))
        return {UnicodeTextRead::NotUnicode, {}};
    return readAfterMark(file, maxUnits, text, file_reading::OverCap::KeepFirst);
}
