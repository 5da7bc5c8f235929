#pragma once
// Commands and the timer of the editor view.

namespace ids {

inline constexpr int ID_EDIT_FIND_NEXT = 32774;
inline constexpr int ID_EDIT_FIND_PREVIOUS = 32775;
inline constexpr int ID_CONFIG_AUTOINDENT = 32777;
inline constexpr int ID_CONFIG_COLORIZE = 32778;
inline constexpr int ID_CONFIG_FONT = 32780;
inline constexpr int ID_EDIT_GOTO_LINE = 32790;
inline constexpr int ID_VIEW_ZOOM_IN = 32791;
inline constexpr int ID_VIEW_ZOOM_OUT = 32792;
inline constexpr int ID_VIEW_ZOOM_RESET = 32793;
inline constexpr int ID_VIEW_LINE_NUMBERS = 32800;

// The game's names in the script.
inline constexpr int ID_CONFIG_MARK_UNKNOWN = 32820;
inline constexpr int ID_CONFIG_NAME_TIPS = 32821;
inline constexpr int ID_CONFIG_COMPLETE_NAMES = 32822;
inline constexpr int ID_EDIT_GOTO_RECORD = 32823;

inline constexpr int ID_TIMER_COLORIZE = 4002;

} // namespace ids
