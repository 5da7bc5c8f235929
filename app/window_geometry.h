#pragma once
// The main window's place between runs: its size and position, whether it
// was maximised, the editor pane's width and the results' height, in the
// profile's "Window" section as plain numbers a person can edit.
#include <QMargins>
#include <QRect>

class Profile;

namespace window_geometry {

struct Place {
    QRect normal;           // the window without its frame, as when not maximised; empty: none stored
    bool maximized = false;
    int editorWidth = 0;    // 0: none stored
    int resultsHeight = 0;  // of Find in Files under the script; 0: none stored
};

Place read(const Profile& profile);
// Stops at the first write that fails, so a profile that cannot be written
// is reported once.
bool write(Profile& profile, const Place& place);

// Room kept for a frame whose size is not known before the window shows:
// the title bar above, the borders around.
inline constexpr QMargins kFrameAllowance{8, 40, 8, 8};

// Where a stored window goes on a screen's free area: where it was when it
// lies within the area; otherwise no larger than the area less the frame's
// room, and moved as little as brings it, frame included, inside.
QRect placed(const QRect& stored, const QRect& available);

} // namespace window_geometry
