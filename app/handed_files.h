#pragma once
// The program's side of SingleInstance: a start hands its files on when
// another process serves its profile, and the serving process opens them.
#include <QStringList>

class ScriptWindows;
class SingleInstance;

// True when the process serving the profile took the files: this start
// ends. Otherwise it serves them from now on, or, when that cannot be done
// either, runs on its own, as before, and says why on stderr.
bool handedToRunningProcess(SingleInstance& instance, const QStringList& files);

// Each file comes to the front in the window that shows it, or opens in a
// window of its own (in the window of an untouched untitled script, if
// that is the one in front); no file brings the window in front forward.
// While a dialog or a menu is open the files wait for it to close, so that
// no question comes on top of the one being answered.
void openHandedFilesIn(SingleInstance& instance, ScriptWindows& windows);
