#pragma once
#include <QString>

class QWidget;

// Before the QApplication exists: a screenshot run (or --help, --version)
// without a display uses the offscreen platform.
void chooseOffscreenPlatformForScreenshot(int argc, char** argv);

// Once `window` is shown: after the first colouring tick, writes it to
// `path` and ends the event loop with 0, or 1 when the file cannot be written.
void scheduleScreenshot(QWidget* window, const QString& path);
