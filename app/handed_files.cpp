#include "app/handed_files.h"

#include "app/main_frame.h"
#include "app/single_instance.h"
#include "document/tollivar_doc.h"

#include <QApplication>
#include <cstdio>

bool handedToRunningProcess(SingleInstance& instance, const QStringList& files)
{
    switch (instance.start(files)) {
    case SingleInstance::Role::HandedOver:
        return true;
    case SingleInstance::Role::Alone:
        std::fprintf(stderr, "tollivar: %s\n", qPrintable(instance.problem()));
        return false;
    case SingleInstance::Role::Serving:
        return false;
    }
    return false;
}

void openHandedFilesIn(SingleInstance& instance, CMainFrame& frame, CTollivarDoc& document)
{
    instance.setHoldWhile([] { return QApplication::activeModalWidget() || QApplication::activePopupWidget(); });
    instance.setReceiver([&frame, &document](const QStringList& files) {
        frame.setWindowState(frame.windowState() & ~Qt::WindowMinimized);
        frame.raise();
        frame.activateWindow();
        if (!files.isEmpty() && document.saveModified())
            document.openDocumentFile(files.front());
    });
}
