#pragma once
#include <QIcon>

// The toolbar's icon for a command: the desktop's icon theme when it has
// one, otherwise a simple drawing of our own, so the toolbar never shows
// blank buttons.
QIcon toolbarIcon(int commandId);
