#include "platform/qt_prompts.h"

#include "platform/line_number_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QMessageBox>

namespace {
const QString kCaption = QStringLiteral("Tollivar");

// The texts carry file names, and "<u>x.txt" is a name, not markup.
int ask(QWidget* parent, QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, kCaption, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return box.exec();
}

// The dialog lists real families and their own style names only: a name it
// does not list opens it on the application's font, an unknown style on the
// family's first one (often a condensed italic). So it starts on the face a
// font of that name draws, in that face's regular style.
QFont drawnRegular(const QString& face, int points)
{
    QFont asked(face);
    asked.setPointSize(points > 0 ? points : 11);
    asked.setWeight(QFont::Normal);
    asked.setItalic(false);
    QFont drawn(QFontInfo(asked).family());
    drawn.setPointSize(asked.pointSize());
    drawn.setWeight(QFont::Normal);
    drawn.setItalic(false);
    drawn.setStyleName(QFontInfo(drawn).styleName());
    return drawn;
}
} // namespace

QWidget* QtPrompts::owner() const
{
    QWidget* active = QApplication::activeWindow();
    return active ? active : m_parent.data();
}

void QtPrompts::message(const QString& text)
{
    ask(owner(), QMessageBox::NoIcon, text, QMessageBox::Ok, QMessageBox::Ok);
}

SaveAnswer QtPrompts::askToSave(const QString& title)
{
    const int answer = ask(owner(), QMessageBox::Question, QCoreApplication::translate("QtPrompts", "Save changes to %1?").arg(title),
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return SaveAnswer::Yes;
    if (answer == QMessageBox::No)
        return SaveAnswer::No;
    return SaveAnswer::Cancel;
}

bool QtPrompts::askYesNo(const QString& question)
{
    QMessageBox box(QMessageBox::Question, kCaption, question, QMessageBox::Yes | QMessageBox::No, owner());
    box.setTextFormat(Qt::PlainText); // a file name is never markup
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool QtPrompts::askYesNoYesDefault(const QString& question)
{
    QMessageBox box(QMessageBox::Question, kCaption, question, QMessageBox::Yes | QMessageBox::No, owner());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the box takes the default, which loses nothing.
    box.setEscapeButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QList<bool>> QtPrompts::askWhich(const QString& question, const QStringList& items)
{
    QDialog dialog(owner());
    dialog.setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(question, &dialog);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    layout->addWidget(text);
    // One row a thing, however many: no widget per row.
    auto* list = new QListWidget(&dialog);
    for (const QString& item : items) {
        auto* row = new QListWidgetItem(item, list);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Checked);
    }
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QList<bool> checked;
    for (int i = 0; i < list->count(); ++i)
        checked.append(list->item(i)->checkState() == Qt::Checked);
    return checked;
}

std::optional<QString> QtPrompts::chooseOpenFile(const QString& caption, const QString& initialFile)
{
    const QString path = QFileDialog::getOpenFileName(owner(), caption, initialFile);
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

std::optional<QString> QtPrompts::chooseSaveFile(const QString& proposedFile)
{
    const QString path = QFileDialog::getSaveFileName(owner(), QString(), proposedFile);
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

std::optional<QString> QtPrompts::chooseFolder(const QString& caption, const QString& initialFolder)
{
    const QString path = QFileDialog::getExistingDirectory(owner(), caption, initialFolder);
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

std::optional<FontChoice> QtPrompts::chooseFont(const QString& face, int points)
{
    QFontDialog dialog(drawnRegular(face, points), owner());
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // No underline, strike-out or colour: hide the effects group. The sample
    // beside it takes its height from the rows the group fills, so the group
    // keeps its room.
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        box->hide();
        if (auto* group = qobject_cast<QGroupBox*>(box->parentWidget())) {
            QSizePolicy policy = group->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            group->setSizePolicy(policy);
            group->hide();
        }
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

std::optional<int> QtPrompts::askLineNumber(int currentLine, int lineCount)
{
    LineNumberDialog dialog(currentLine, lineCount, owner());
    dialog.setWindowTitle(kCaption);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.lineNumber();
}

void QtPrompts::showAbout(const QString& title, const QString& text)
{
    QMessageBox::about(owner(), title, text);
}

void QtPrompts::beep()
{
    QApplication::beep();
}
