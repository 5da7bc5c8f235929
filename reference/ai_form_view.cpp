#include "reference/ai_form_view.h"

CAIFormView::CAIFormView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumWidth(120);
}

void CAIFormView::SelectItemDataFile() {}
void CAIFormView::SelectNpcDataFile() {}
void CAIFormView::SelectHtmlFolder() {}

bool CAIFormView::handleCommand(int)
{
    return false;
}

bool CAIFormView::updateCommand(int, CommandState&)
{
    return false;
}
