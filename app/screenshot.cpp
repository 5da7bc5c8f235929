#include "app/screenshot.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>

void chooseOffscreenPlatformForScreenshot(int argc, char** argv)
{
    // Runs that show no window: a screenshot, and the help and version texts.
    bool windowless = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        windowless = windowless || std::strcmp(arg, "--screenshot") == 0 || std::strncmp(arg, "--screenshot=", 13) == 0
            || std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help-all") == 0
            || std::strcmp(arg, "--version") == 0 || std::strcmp(arg, "-v") == 0;
    }
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (windowless && !display && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void scheduleScreenshot(QWidget* window, const QString& path)
{
    // The colouring timer ticks once a second; take the picture just after.
    QTimer::singleShot(1300, window, [window, path] {
        const bool saved = window->grab().save(path, "PNG");
        if (!saved)
            std::fprintf(stderr, "%s\n",
                         qPrintable(QCoreApplication::translate("screenshot", "tollivar: cannot write %1").arg(path)));
        QCoreApplication::exit(saved ? 0 : 1);
    });
}
