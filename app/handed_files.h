#pragma once
// The program's side of SingleInstance: a start hands its files on when
// another process serves its profile, and the serving process opens them.
#include <QStringList>

class CMainFrame;
class CTollivarDoc;
class SingleInstance;

// True when the process serving the profile took the files: this start
// ends. Otherwise it serves them from now on, or, when that cannot be done
// either, runs on its own, as before, and says why on stderr.
bool handedToRunningProcess(SingleInstance& instance, const QStringList& files);

// The window comes to the front, then the first file opens in it as File >
// Open opens a file, the save question first. While a dialog or a menu is
// open the files wait for it to close, so that no question comes on top of
// the one being answered.
void openHandedFilesIn(SingleInstance& instance, CMainFrame& frame, CTollivarDoc& document);
