#pragma once
// The reference pane reads its data files beside the window; a test that
// looks at the lists waits for them first.
#include "reference/ai_form_view.h"
#include "reference/data_loader.h"
#include "reference/reference_data.h"

#include <QSignalSpy>

// What reads them, for a test that holds a load or sets its quiet interval.
inline DataLoader& referenceLoader(CAIFormView& pane)
{
    DataLoader* loader = pane.data().findChild<DataLoader*>();
    if (!loader)
        qFatal("the reference pane reads no data files");
    return *loader;
}

// True once every load the pane was asked for has been taken in.
inline bool waitForReferenceLoads(CAIFormView& pane)
{
    QSignalSpy finished(&pane, &CAIFormView::loadsFinished);
    return !referenceLoader(pane).isLoading() || finished.wait(20000);
}
