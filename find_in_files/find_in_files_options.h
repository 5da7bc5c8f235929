#pragma once
// What Find in Files looks for and where: the dialog's fields, the search's
// input, and what the profile keeps of the last search.
#include <QString>

class Profile;

// What a text is searched for.
struct TextQuery {
    QString findWhat;
    bool matchCase = false;
    bool wholeWord = false;
    bool regularExpression = false;
};

struct FindInFilesOptions {
    TextQuery text;
    QString folder;
    QString files = QStringLiteral("*.txt"); // patterns separated by ';'
    bool subfolders = true;
};

// The profile's section for them; its keys are FindWhat, Folder, Files,
// MatchCase, WholeWord, RegularExpression and Subfolders.
inline const QString kFindInFilesSection = QStringLiteral("FindInFiles");

// Keys that are absent keep the defaults above.
FindInFilesOptions readFindInFilesOptions(const Profile& profile);
// One write of the file; false when it failed (the profile says why).
bool writeFindInFilesOptions(Profile& profile, const FindInFilesOptions& options);
