#include "platform/qt_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QMessageBox>

namespace {
const QString kCaption = QStringLiteral("Tollivar");
}

void QtPrompts::message(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, kCaption, text, QMessageBox::Ok, m_parent);
    box.exec();
}

SaveAnswer QtPrompts::askToSave(const QString& title)
{
    const auto answer = QMessageBox::question(m_parent, kCaption, QStringLiteral("Save changes to %1?").arg(title),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                              QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return SaveAnswer::Yes;
    if (answer == QMessageBox::No)
        return SaveAnswer::No;
    return SaveAnswer::Cancel;
}

bool QtPrompts::askYesNo(const QString& question)
{
    QMessageBox box(QMessageBox::Question, kCaption, question, QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setTextFormat(Qt::PlainText); // a file name is never markup
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtPrompts::chooseOpenFile(const QString& caption, const QString& initialFile)
{
    const QString path = QFileDialog::getOpenFileName(m_parent, caption, initialFile);
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

std::optional<QString> QtPrompts::chooseSaveFile(const QString& proposedFile)
{
    const QString path = QFileDialog::getSaveFileName(m_parent, QString(), proposedFile);
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

std::optional<QString> QtPrompts::chooseFolder(const QString& caption, const QString& initialFolder)
{
    const QString path = QFileDialog::getExistingDirectory(m_parent, caption, initialFolder);
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

std::optional<FontChoice> QtPrompts::chooseFont(const QString& face, int points)
{
    QFont initial(face);
    initial.setPointSize(points > 0 ? points : 11);
    QFontDialog dialog(initial, m_parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // No underline, strike-out or colour: hide the effects group.
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        box->hide();
        if (auto* group = qobject_cast<QGroupBox*>(box->parentWidget()))
            group->hide();
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QFont font = dialog.selectedFont();
    FontChoice choice;
    choice.face = font.family();
    choice.pointSizeTenths = int(font.pointSizeF() * 10 + 0.5);
    choice.bold = font.bold();
    choice.italic = font.italic();
    return choice;
}

void QtPrompts::showAbout(const QString& title, const QString& text)
{
    QMessageBox::about(m_parent, title, text);
}

void QtPrompts::beep()
{
    QApplication::beep();
}
