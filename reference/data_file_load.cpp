#include "reference/data_file_load.h"

#include "document/unicode_text_file.h"
#include "platform/file_reading.h"
#include "platform/scripted_prompts.h"
#include "reference/name_order.h"
#include "reference/reference_names.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <string>
#include <vector>

DataFileLoad loadDataFile(const QString& path, DataKind kind, qint64 capBytes, const std::atomic<bool>& cancel,
                          const std::function<void()>& afterRead)
{
    DataFileLoad load(kind);
    if (cancel) {
        load.cancelled = true;
        return load;
    }
    const QString name = QFileInfo(path).fileName();
    // No one can be asked anything here: what the read says is kept and
    // told on the GUI thread, in the words it used.
    ScriptedPrompts said;
    std::u16string text;
    const UnicodeTextRead read = ReadUnicodeText(path, said, capBytes / 2, text);
    load.messages = said.messages;
    switch (read.result) {
    case UnicodeTextRead::CannotOpen:
        load.messages << QCoreApplication::translate("data_file_load", "Cannot open %1: %2.").arg(name, read.cause);
        return load;
    case UnicodeTextRead::NotUnicode:
        return load;
    case UnicodeTextRead::TooLarge:
        load.messages << file_reading::tooLargeMessage(name, capBytes);
        return load;
    case UnicodeTextRead::Complete:
    case UnicodeTextRead::Failed:
        break;
    }
    if (afterRead)
        afterRead();
    if (cancel) {
        load.cancelled = true;
        return load;
    }
    // The names are copied out in the file's order, which reads the text
    // once from start to end, then sorted and made a set here, so that the
    // GUI thread only swaps it in.
    std::vector<std::u16string> found;
    load.table.setText(std::move(text), [&found](std::u16string_view inner) {
        std::u16string shown;
        shown.reserve(inner.size() + 1);
        shown.push_back(u'@');
        shown.append(inner.begin(), inner.end());
        found.push_back(std::move(shown));
    });
    if (cancel) {
        load.cancelled = true;
        return load;
    }
    sortUniqueNames(found);
    load.names = ReferenceNames::setOfSorted(std::move(found));
    if (read.result == UnicodeTextRead::Failed)
        load.messages << QCoreApplication::translate("data_file_load", "Cannot read %1: %2.").arg(name, read.cause);
    return load;
}
