#include "platform/scripted_prompts.h"

void ScriptedPrompts::message(const QString& text)
{
    messages.append(text);
    if (whileShown)
        whileShown(text);
}

SaveAnswer ScriptedPrompts::askToSave(const QString& title)
{
    questions.append(title);
    if (saveAnswers.empty())
        return SaveAnswer::Cancel;
    const SaveAnswer answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

bool ScriptedPrompts::askYesNo(const QString& question)
{
    questions.append(question);
    if (whileShown)
        whileShown(question);
    if (yesNoAnswers.empty())
        return false;
    const bool yes = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return yes;
}

bool ScriptedPrompts::askYesNoYesDefault(const QString& question)
{
    questions.append(question);
    if (whileShown)
        whileShown(question);
    if (yesNoAnswers.empty())
        return true;
    const bool yes = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return yes;
}

std::optional<QList<bool>> ScriptedPrompts::askWhich(const QString& question, const QStringList& items)
{
    questions.append(question);
    whichItems.append(items);
    if (whichAnswers.empty())
        return QList<bool>(items.size(), true);
    std::optional<QList<bool>> answer;
    answer.swap(whichAnswers.front());
    whichAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedPrompts::nextFile()
{
    if (fileAnswers.empty())
        return std::nullopt;
    std::optional<QString> answer;
    answer.swap(fileAnswers.front());
    fileAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedPrompts::chooseOpenFile(const QString& caption, const QString& initialFile)
{
    questions.append(caption);
    proposals.append(initialFile);
    return nextFile();
}

std::optional<QString> ScriptedPrompts::chooseSaveFile(const QString& proposedFile)
{
    questions.append(QString());
    proposals.append(proposedFile);
    return nextFile();
}

std::optional<QString> ScriptedPrompts::chooseFolder(const QString& caption, const QString& initialFolder)
{
    questions.append(caption);
    proposals.append(initialFolder);
    return nextFile();
}

std::optional<FontChoice> ScriptedPrompts::chooseFont(const QString& face, int points)
{
    questions.append(face);
    fontPoints.append(points);
    if (fontAnswers.empty())
        return std::nullopt;
    std::optional<FontChoice> answer;
    answer.swap(fontAnswers.front());
    fontAnswers.pop_front();
    return answer;
}

std::optional<int> ScriptedPrompts::askLineNumber(int currentLine, int lineCount)
{
    lineQuestions.append({currentLine, lineCount});
    if (lineAnswers.empty())
        return std::nullopt;
    const std::optional<int> answer = lineAnswers.front();
    lineAnswers.pop_front();
    return answer;
}
