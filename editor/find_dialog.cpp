#include "editor/find_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FindReplaceDialog::FindReplaceDialog(bool findOnly, const QString& findWhat, QWidget* parent)
    : QDialog(parent), m_findOnly(findOnly)
{
    setWindowTitle(findOnly ? tr("Find") : tr("Replace"));
    setModal(false);

    auto* grid = new QGridLayout(this);
    m_findWhat = new QLineEdit(findWhat, this);
    auto* findLabel = new QLabel(tr("Fi&nd what:"), this);
    findLabel->setBuddy(m_findWhat);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(m_findWhat, 0, 1);

    m_matchCase = new QCheckBox(tr("Match &case"), this);
    m_findNext = new QPushButton(tr("&Find Next"), this);
    m_findNext->setDefault(true);
    m_cancel = new QPushButton(tr("Cancel"), this);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_findNext);
    if (findOnly) {
        auto* direction = new QGroupBox(tr("Direction"), this);
        auto* directionLayout = new QHBoxLayout(direction);
        m_up = new QRadioButton(tr("&Up"), direction);
        m_down = new QRadioButton(tr("&Down"), direction);
        m_down->setChecked(true);
        // The direction is one Tab stop, on the chosen button; once a
        // direction button has had the focus, Qt keeps the stop on it.
        m_up->setFocusPolicy(Qt::FocusPolicy(m_up->focusPolicy() & ~Qt::TabFocus));
        directionLayout->addWidget(m_up);
        directionLayout->addWidget(m_down);
        auto* options = new QHBoxLayout;
        options->addWidget(m_matchCase, 0, Qt::AlignBottom);
        options->addWidget(direction);
        grid->addLayout(options, 1, 0, 1, 2);
    } else {
        m_replaceWith = new QLineEdit(this);
        auto* replaceLabel = new QLabel(tr("Re&place with:"), this);
        replaceLabel->setBuddy(m_replaceWith);
        grid->addWidget(replaceLabel, 1, 0);
        grid->addWidget(m_replaceWith, 1, 1);
        grid->addWidget(m_matchCase, 2, 0, 1, 2);
        m_replace = new QPushButton(tr("&Replace"), this);
        m_replaceAll = new QPushButton(tr("Replace &All"), this);
        buttons->addWidget(m_replace);
        buttons->addWidget(m_replaceAll);
    }
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 4, 1);
    grid->setRowStretch(3, 1);

    // Tab goes down the dialog, not in the order the widgets were made: the
    // texts, the options, then the buttons from the top.
    QWidget* chain[] = {m_findWhat, m_replaceWith, m_matchCase, m_up, m_down, m_findNext, m_replace, m_replaceAll, m_cancel};
    QWidget* previous = nullptr;
    for (QWidget* widget : chain) {
        if (!widget)
            continue; // not in this form
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }

    connect(m_findNext, &QPushButton::clicked, this, [this] { report(FR_FINDNEXT); });
    if (m_replace) {
        connect(m_replace, &QPushButton::clicked, this, [this] { report(FR_REPLACE); });
        connect(m_replaceAll, &QPushButton::clicked, this, [this] { report(FR_REPLACEALL); });
    }
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_findWhat, &QLineEdit::textChanged, this, &FindReplaceDialog::updateButtons);
    updateButtons();
    m_findWhat->selectAll();
    m_findWhat->setFocus();
}

void FindReplaceDialog::updateButtons()
{
    // No empty pattern is ever searched.
    const bool any = !m_findWhat->text().isEmpty();
    m_findNext->setEnabled(any);
    if (m_replace) {
        m_replace->setEnabled(any);
        m_replaceAll->setEnabled(any);
    }
}

void FindReplaceDialog::report(unsigned button)
{
    unsigned flags = button;
    // The replace form always searches down.
    if (!m_down || m_down->isChecked())
        flags |= FR_DOWN;
    if (m_matchCase->isChecked())
        flags |= FR_MATCHCASE;
    Q_EMIT notify(flags, m_findWhat->text(), m_replaceWith ? m_replaceWith->text() : QString());
}

void FindReplaceDialog::done(int result)
{
    if (!m_closing) {
        m_closing = true;
        report(FR_DIALOGTERM);
        deleteLater();
    }
    QDialog::done(result);
}
