#include "document/unicode_text_file.h"

#include "document/script_file_format.h"
#include "platform/prompts.h"

#include <QIODevice>

bool IsUnicodeTextFile(QIODevice& file, const QString& fileName, Prompts& prompts)
{
    char mark[2] = {};
    const bool read = file.seek(0) && file.read(mark, 2) == 2;
    if (read && script_file::startsWithMark(std::string_view(mark, 2)))
        return true;
    prompts.message(fileName + QStringLiteral(" is not a Unicode Text File!!!"));
    return false;
}
