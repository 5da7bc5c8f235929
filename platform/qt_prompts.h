#pragma once
#include "platform/prompts.h"

#include <QPointer>
#include <QWidget>

class QtPrompts : public Prompts {
public:
    // The window a box stands over when no window of the program is active.
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    void message(const QString& text) override;
    SaveAnswer askToSave(const QString& title) override;
    bool askYesNo(const QString& question) override;
    bool askYesNoYesDefault(const QString& question) override;
    std::optional<QList<bool>> askWhich(const QString& question, const QStringList& items) override;
    std::optional<QString> chooseOpenFile(const QString& caption, const QString& initialFile) override;
    std::optional<QString> chooseSaveFile(const QString& proposedFile) override;
    std::optional<QString> chooseFolder(const QString& caption, const QString& initialFolder) override;
    std::optional<FontChoice> chooseFont(const QString& face, int points) override;
    std::optional<int> askLineNumber(int currentLine, int lineCount) override;
    void beep() override;
    void showAbout(const QString& title, const QString& text) override;

private:
    // The active window, so that a box stands over the window it is about.
    QWidget* owner() const;

    QPointer<QWidget> m_parent;
};
