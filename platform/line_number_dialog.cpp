#include "platform/line_number_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The number typed, when it is one of the lines 1 to lineCount.
std::optional<int> lineIn(const QString& typed, int lineCount)
{
    bool number = false;
    const qlonglong line = typed.toLongLong(&number);
    if (!number || line < 1 || line > lineCount)
        return std::nullopt;
    return int(line);
}

} // namespace

LineNumberDialog::LineNumberDialog(int currentLine, int lineCount, QWidget* parent)
    : QDialog(parent), m_lineCount(lineCount)
{
    auto* prompt = new QLabel(tr("Line number (1 to %1):").arg(lineCount), this);
    prompt->setObjectName(QStringLiteral("prompt"));
    m_field = new QLineEdit(QString::number(currentLine), this);
    // Digits only, as many as are typed: a number too large is told, not cut.
    m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_field));
    prompt->setBuddy(m_field);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("hint"));
    m_hint->setTextFormat(Qt::PlainText);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_field, &QLineEdit::textChanged, this, &LineNumberDialog::check);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_field);
    layout->addWidget(m_hint);
    layout->addWidget(m_buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_field->selectAll();
    m_field->setFocus();
    check();
}

int LineNumberDialog::lineNumber() const
{
    return lineIn(m_field->text(), m_lineCount).value_or(0);
}

void LineNumberDialog::check()
{
    const QString typed = m_field->text();
    const bool isLine = lineIn(typed, m_lineCount).has_value();
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(isLine);
    // Nothing typed needs no word; a number that is no line is told why.
    const bool say = !isLine && !typed.isEmpty();
    if (say) {
        bool small = false;
        const qlonglong value = typed.toLongLong(&small);
        const QString shown = small ? QString::number(value) : typed;
        m_hint->setText(tr("There is no line %1. The lines are 1 to %2.").arg(shown).arg(m_lineCount));
    }
    m_hint->setVisible(say);
}
