#include "app/handed_files.h"

#include "app/main_frame.h"
#include "app/script_windows.h"
#include "app/single_instance.h"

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

void openHandedFilesIn(SingleInstance& instance, ScriptWindows& windows)
{
    instance.setHoldWhile([] { return QApplication::activeModalWidget() || QApplication::activePopupWidget(); });
    instance.setReceiver([&windows](const QStringList& files) {
        if (files.isEmpty()) {
            if (CMainFrame* front = windows.front())
                front->bringToFront();
            return;
        }
        for (const QString& file : files)
            windows.openFile(file);
    });
}
