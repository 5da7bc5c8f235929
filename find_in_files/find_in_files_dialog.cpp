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

#include <initializer_list>

FindInFilesDialog::FindInFilesDialog(const FindInFilesOptions& options, Prompts& prompts, QWidget* parent)
    : FindInFilesDialog(Purpose::Find, options, prompts, parent)
{}

FindInFilesDialog::FindInFilesDialog(Purpose purpose, const FindInFilesOptions& options, Prompts& prompts,
                                     QWidget* parent)
    : QDialog(parent), m_purpose(purpose), m_prompts(prompts)
{
    const bool check = m_purpose == Purpose::Check;
    setWindowTitle(check ? tr("Check Folder") : tr("Find in Files"));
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
    m_find = new QPushButton(check ? tr("&Check") : tr("&Find"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_find->setDefault(true);
    m_findWhat->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    // Room for a folder's path, also where Find what is not shown.
    m_folder->setMinimumWidth(fontMetrics().averageCharWidth() * 30);

    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    QLabel* findWhatLabel = label(tr("Fi&nd what:"), m_findWhat);
    grid->addWidget(findWhatLabel, 0, 0);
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
    // A check looks at every script whole: there is nothing to find.
    if (check)
        for (QWidget* findOnly :
             std::initializer_list<QWidget*>{findWhatLabel, m_findWhat, m_matchCase, m_wholeWord, m_regularExpression})
            findOnly->hide();

    connect(m_browse, &QPushButton::clicked, this, &FindInFilesDialog::browse);
    connect(m_find, &QPushButton::clicked, this, &FindInFilesDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &FindInFilesDialog::reject);
    for (QLineEdit* edit : {m_findWhat, m_folder, m_files})
        connect(edit, &QLineEdit::textChanged, this, &FindInFilesDialog::updateFindButton);
    setOptions(options);
}

void FindInFilesDialog::setOptions(const FindInFilesOptions& options)
{
    m_given = options.text;
    m_findWhat->setText(options.text.findWhat);
    m_folder->setText(options.folder);
    m_files->setText(options.files);
    m_matchCase->setChecked(options.text.matchCase);
    m_wholeWord->setChecked(options.text.wholeWord);
    m_regularExpression->setChecked(options.text.regularExpression);
    m_subfolders->setChecked(options.subfolders);
    updateFindButton();
    QLineEdit* first = m_purpose == Purpose::Check ? m_folder : m_findWhat;
    first->selectAll();
    first->setFocus();
}

FindInFilesOptions FindInFilesDialog::options() const
{
    FindInFilesOptions options;
    if (m_purpose == Purpose::Check) {
        options.text = m_given;
    } else {
        options.text.findWhat = m_findWhat->text();
        options.text.matchCase = m_matchCase->isChecked();
        options.text.wholeWord = m_wholeWord->isChecked();
        options.text.regularExpression = m_regularExpression->isChecked();
    }
    options.folder = m_folder->text().trimmed();
    options.files = m_files->text();
    options.subfolders = m_subfolders->isChecked();
    return options;
}

void FindInFilesDialog::updateFindButton()
{
    const bool textGiven = m_purpose == Purpose::Check || !m_findWhat->text().isEmpty();
    m_find->setEnabled(textGiven && !m_folder->text().trimmed().isEmpty() && !FilePatterns(m_files->text()).isEmpty());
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
    if (m_purpose == Purpose::Find && !TextMatcher::make(chosen.text, &error)) {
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
    if (m_purpose == Purpose::Check)
        Q_EMIT checkRequested(chosen);
    else
        Q_EMIT findRequested(chosen);
    QDialog::accept();
}
