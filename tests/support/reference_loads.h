#pragma once
// The reference pane reads its data files beside the window; a test that
// looks at the lists waits for them first.
#include "reference/ai_form_view.h"

#include <QSignalSpy>

// True once every load the pane was asked for has been taken in.
inline bool waitForReferenceLoads(CAIFormView& pane)
{
    QSignalSpy finished(&pane, &CAIFormView::loadsFinished);
    return !pane.isLoading() || finished.wait(20000);
}
