#include "document/script_loading.h"

#include "document/unicode_text_file.h"
#include "platform/control_text.h"
#include "platform/prompts.h"

#include <QLocale>

ScriptLoad LoadFromFile(QIODevice& file, const QString& fileName, const TakeText& take, Prompts& prompts)
{
    take({});
    // Reading no further than that keeps a huge file from filling memory.
    QString text;
    const UnicodeTextRead read =
        ReadUnicodeText(file, fileName, prompts, kUnitsLoaded, text, file_reading::OverCap::KeepFirst);
    if (read.result == UnicodeTextRead::NotUnicode)
        return ScriptLoad::Refused;
    // The text ends at a zero character, which the buffer cannot hold;
    // the document asks before a save drops what follows it.
    const qtext::TextSurvey found = qtext::survey(text);
    const bool cut = found.unitsBeforeZero < text.size();
    text.truncate(found.unitsBeforeZero);
    // Refused rather than cut: the cut part would be lost on the next save.
    if (found.positions > qtext::kTextLimit) {
        prompts.message(tooLargeScriptMessage(fileName));
        return ScriptLoad::Refused;
    }
    if (found.structureMarks)
        prompts.message(QStringLiteral("%1 holds the characters U+FDD0 or U+FDD1, which cannot be edited; "
                                       "they are shown as U+FFFD.").arg(fileName));
    // The zero character stood at the end of the last line kept.
    const qsizetype zeroLine = cut ? found.lines : 0;
    // Most texts hold nothing the buffer must have another way, and are
    // not read again for it.
    if (found.structureMarks || found.lineSeparators)
        text = qtext::toControlText(text);
    take({std::move(text), found.lines});
    if (!cut)
        return ScriptLoad::Whole;
    prompts.message(QStringLiteral("%1 holds a zero character on line %2; the text after it is not shown.")
                        .arg(fileName)
                        .arg(zeroLine));
    return ScriptLoad::CutAtZero;
}

QString tooLargeScriptMessage(const QString& fileName)
{
    return QStringLiteral("%1 is too large: at most %2 characters can be edited.")
        .arg(fileName, QLocale(QLocale::English).toString(qtext::kTextLimit));
}
