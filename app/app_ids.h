#pragma once
// The frame's own commands and resources.

namespace ids {

inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int ID_CONFIG_ITEMDATA = 32771;
inline constexpr int ID_CONFIG_NPCDATA = 32772;
inline constexpr int ID_CONFIG_HTMLFILE = 32773;
inline constexpr int ID_CONFIG_RECOVERY = 32781;

// Find in Files, Check Folder and their results.
inline constexpr int ID_EDIT_FIND_IN_FILES = 32830;
inline constexpr int ID_EDIT_NEXT_HIT = 32831;
inline constexpr int ID_EDIT_PREVIOUS_HIT = 32832;
inline constexpr int ID_VIEW_RESULTS = 32833;
inline constexpr int ID_EDIT_CHECK_FOLDER = 32834;

// View > Language: the language of the next start.
inline constexpr int ID_VIEW_LANGUAGE_SYSTEM = 32860;
inline constexpr int ID_VIEW_LANGUAGE_ENGLISH = 32861;
inline constexpr int ID_VIEW_LANGUAGE_KOREAN = 32862;
// A second view of the script beside the first.
inline constexpr int ID_VIEW_SPLIT_SCRIPT = 32840;
inline constexpr int ID_VIEW_UNSPLIT_SCRIPT = 32841;

} // namespace ids
