#pragma once
// Everything that waits for the person at the keyboard: message boxes, the
// save question, the choosers, the beep. The Qt implementation shows real
// dialogs; tests script the answers.
#include <QFont>
#include <QList>
#include <QStringList>
#include <QString>
#include <optional>

enum class SaveAnswer { Yes, No, Cancel };

// What the font dialog answers. Weight and slant are reported as chosen;
// the editor shows every font regular.
struct FontChoice {
    QString face;
    int pointSizeTenths = 0; // tenths of a point
    bool bold = false;
    bool italic = false;
};

class Prompts {
public:
    virtual ~Prompts() = default;

    // OK only, caption "Tollivar", the text as given.
    virtual void message(const QString& text) = 0;
    // "Save changes to <title>?"
    virtual SaveAnswer askToSave(const QString& title) = 0;
    // A question answered Yes or No, No being the default: true for Yes.
    virtual bool askYesNo(const QString& question) = 0;
    // The same with Yes as the default.
    virtual bool askYesNoYesDefault(const QString& question) = 0;
    // One question about several things at once: each item with a check
    // box, all checked at first. Which ones are checked when the person
    // confirms; nothing when the box is closed or cancelled.
    virtual std::optional<QList<bool>> askWhich(const QString& question, const QStringList& items) = 0;
    virtual std::optional<QString> chooseOpenFile(const QString& caption, const QString& initialFile) = 0;
    virtual std::optional<QString> chooseSaveFile(const QString& proposedFile) = 0;
    virtual std::optional<QString> chooseFolder(const QString& caption, const QString& initialFolder) = 0;
    // Opens at the face and whole point size given; no effects are offered.
    virtual std::optional<FontChoice> chooseFont(const QString& face, int points) = 0;
    // A line number from 1 to lineCount, opening on currentLine, selected;
    // a number outside that range cannot be confirmed. Nothing when cancelled.
    virtual std::optional<int> askLineNumber(int currentLine, int lineCount) = 0;
    virtual void beep() = 0;
    virtual void showAbout(const QString& title, const QString& text) = 0;
};
