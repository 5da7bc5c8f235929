#include "find_in_files/find_in_files_options.h"

#include "platform/profile.h"

namespace {

const QString kFindWhat = QStringLiteral("FindWhat");
const QString kFolder = QStringLiteral("Folder");
const QString kFiles = QStringLiteral("Files");
const QString kMatchCase = QStringLiteral("MatchCase");
const QString kWholeWord = QStringLiteral("WholeWord");
const QString kRegularExpression = QStringLiteral("RegularExpression");
const QString kSubfolders = QStringLiteral("Subfolders");

bool quoted(const QString& value)
{
    return value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"');
}

// The profile trims the blanks around a value, which a search text may
// need: such a text is kept in double quotes, as is one that looks quoted.
QString storedText(const QString& text)
{
    const bool blankEnds = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
    return blankEnds || quoted(text) ? u'"' + text + u'"' : text;
}

QString readText(const Profile& profile, const QString& key, const QString& defaultValue)
{
    const QString value = profile.readString(kFindInFilesSection, key, defaultValue);
    return quoted(value) ? value.mid(1, value.size() - 2) : value;
}

bool readSwitch(const Profile& profile, const QString& key, bool defaultValue)
{
    return profile.readInt(kFindInFilesSection, key, defaultValue ? 1 : 0) != 0;
}

QString switchValue(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

FindInFilesOptions readFindInFilesOptions(const Profile& profile)
{
    const FindInFilesOptions defaults;
    FindInFilesOptions options;
    options.text.findWhat = readText(profile, kFindWhat, defaults.text.findWhat);
    options.folder = readText(profile, kFolder, defaults.folder);
    options.files = readText(profile, kFiles, defaults.files);
    options.text.matchCase = readSwitch(profile, kMatchCase, defaults.text.matchCase);
    options.text.wholeWord = readSwitch(profile, kWholeWord, defaults.text.wholeWord);
    options.text.regularExpression = readSwitch(profile, kRegularExpression, defaults.text.regularExpression);
    options.subfolders = readSwitch(profile, kSubfolders, defaults.subfolders);
    return options;
}

bool writeFindInFilesOptions(Profile& profile, const FindInFilesOptions& options)
{
    return profile.writeStrings(kFindInFilesSection, {
        {kFindWhat, storedText(options.text.findWhat)},
        {kFolder, storedText(options.folder)},
        {kFiles, storedText(options.files)},
        {kMatchCase, switchValue(options.text.matchCase)},
        {kWholeWord, switchValue(options.text.wholeWord)},
        {kRegularExpression, switchValue(options.text.regularExpression)},
        {kSubfolders, switchValue(options.subfolders)},
    });
}
