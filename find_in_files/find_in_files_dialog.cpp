#include "find_in_files/find_in_files_dialog.h"

#include "find_in_files/file_patterns.h"
#include "find_in_files/text_matcher.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FindInFilesDialog::FindInFilesDialog(const FindInFilesOptions& options, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts)
{
    setWindowTitle(tr("Find in Files"));
    auto* grid = new QGridLayout(this);

    // Made in the order Tab takes them.
    m_findWhat = new QLineEdit(this);
    m_folder = new QLineEdit(this);
    m_browse = new QPushButton(tr("&Browse..."), this);
    m_files = new QLineEdit(this);
    m_matchCase = new QCheckBox(tr("Match &case"), this);
    m_wholeWord = new QCheckBox(tr("Match &whole word"), this);
    m_regularExpression = new QCheckBox(tr("&Regular expression"), this);
    m_subfolders = new QCheckBox(tr("Search &subfolders"), this);
    m_find = new QPushButton(tr("&Find"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_find->setDefault(true);
    m_findWhat->setMinimumWidth(fontMetrics().averageCharWidth() * 40);

    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(tr("Fi&nd what:"), m_findWhat), 0, 0);
    grid->addWidget(m_findWhat, 0, 1, 1, 2);
    grid->addWidget(label(tr("&In folder:"), m_folder), 1, 0);
    grid->addWidget(m_folder, 1, 1);
    grid->addWidget(m_browse, 1, 2);
    grid->addWidget(label(tr("Fi&les:"), m_files), 2, 0);
    grid->addWidget(m_files, 2, 1, 1, 2);
    auto* boxes = new QGridLayout;
    boxes->addWidget(m_matchCase, 0, 0);
    boxes->addWidget(m_wholeWord, 0, 1);
    boxes->addWidget(m_regularExpression, 1, 0);
    boxes->addWidget(m_subfolders, 1, 1);
    grid->addLayout(boxes, 3, 0, 1, 3);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_find);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 3, 4, 1);

    connect(m_browse, &QPushButton::clicked, this, &FindInFilesDialog::browse);
    connect(m_find, &QPushButton::clicked, this, &FindInFilesDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &FindInFilesDialog::reject);
    for (QLineEdit* edit : {m_findWhat, m_folder, m_files})
        connect(edit, &QLineEdit::textChanged, this, &FindInFilesDialog::updateFindButton);
    setOptions(options);
}

void FindInFilesDialog::setOptions(const FindInFilesOptions& options)
{
    m_findWhat->setText(options.text.findWhat);
    m_folder->setText(options.folder);
    m_files->setText(options.files);
    m_matchCase->setChecked(options.text.matchCase);
    m_wholeWord->setChecked(options.text.wholeWord);
    m_regularExpression->setChecked(options.text.regularExpression);
    m_subfolders->setChecked(options.subfolders);
    updateFindButton();
    m_findWhat->selectAll();
    m_findWhat->setFocus();
}

FindInFilesOptions FindInFilesDialog::options() const
{
    FindInFilesOptions options;
    options.text.findWhat = m_findWhat->text();
    options.text.matchCase = m_matchCase->isChecked();
    options.text.wholeWord = m_wholeWord->isChecked();
    options.text.regularExpression = m_regularExpression->isChecked();
    options.folder = m_folder->text().trimmed();
    options.files = m_files->text();
    options.subfolders = m_subfolders->isChecked();
    return options;
}

void FindInFilesDialog::updateFindButton()
{
    m_find->setEnabled(!m_findWhat->text().isEmpty() && !m_folder->text().trimmed().isEmpty() &&
                       !FilePatterns(m_files->text()).isEmpty());
}

void FindInFilesDialog::browse()
{
    if (const auto folder = m_prompts.chooseFolder(tr("In Folder"), m_folder->text().trimmed()))
        m_folder->setText(*folder);
}

void FindInFilesDialog::accept()
{
    // Enter lands here too, also while Find is disabled.
    if (!m_find->isEnabled())
        return;
    const FindInFilesOptions chosen = options();
    QString error;
    if (!TextMatcher::make(chosen.text, &error)) {
        m_prompts.message(error);
        m_findWhat->setFocus();
        return;
    }
    const QFileInfo folder(chosen.folder);
    if (!folder.isDir()) {
        m_prompts.message(folder.exists() ? tr("%1 is not a folder.").arg(chosen.folder)
                                          : tr("The folder %1 does not exist.").arg(chosen.folder));
        m_folder->setFocus();
        return;
    }
    Q_EMIT findRequested(chosen);
    QDialog::accept();
}
