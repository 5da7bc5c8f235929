#pragma once
// Prompts that never wait: answers are queued beforehand and everything
// asked is recorded. Tests use it, and so does a screenshot run, which
// answers Cancel to every chooser.
#include "platform/prompts.h"

#include <QStringList>
#include <deque>
#include <functional>

class ScriptedPrompts : public Prompts {
public:
    void message(const QString& text) override;
    SaveAnswer askToSave(const QString& title) override;
    bool askYesNo(const QString& question) override;
    // Takes its answer from yesNoAnswers too; an empty queue answers Yes.
    bool askYesNoYesDefault(const QString& question) override;
    // Takes its answer from whichAnswers; an empty queue confirms the
    // items as they were offered, all checked.
    std::optional<QList<bool>> askWhich(const QString& question, const QStringList& items) override;
    std::optional<QString> chooseOpenFile(const QString& caption, const QString& initialFile) override;
    std::optional<QString> chooseSaveFile(const QString& proposedFile) override;
    std::optional<QString> chooseFolder(const QString& caption, const QString& initialFolder) override;
    std::optional<FontChoice> chooseFont(const QString& face, int points) override;
    // Answers as queued, in range or not, so that callers show what they do
    // with either; an empty queue cancels.
    std::optional<int> askLineNumber(int currentLine, int lineCount) override;
    void beep() override { ++beeps; }
    void showAbout(const QString& title, const QString&) override { questions.append(title); }

    // Answers, taken in order; an empty queue answers Cancel.
    std::deque<SaveAnswer> saveAnswers;
    std::deque<bool> yesNoAnswers; // true for Yes; an empty queue answers No
    std::deque<std::optional<QString>> fileAnswers;   // open, save and folder choosers
    std::deque<std::optional<FontChoice>> fontAnswers;
    std::deque<std::optional<int>> lineAnswers;
    std::deque<std::optional<QList<bool>>> whichAnswers; // nothing: cancelled

    // Runs while a message or a yes/no question is up, with its text, as a
    // real modal box lets the event loop run meanwhile; the queued answer is
    // taken after it returns.
    std::function<void(const QString&)> whileShown;

    // What was asked.
    QStringList messages;
    QStringList questions; // titles of save questions, yes/no questions, captions of choosers
    QStringList proposals; // initial file or folder each chooser was given
    QList<int> fontPoints;  // point size each font dialog opened at
    QList<std::pair<int, int>> lineQuestions; // current line and line count of each line question
    QList<QStringList> whichItems; // the items of each question about several (its text is in questions)
    int beeps = 0;

private:
    std::optional<QString> nextFile();
};
