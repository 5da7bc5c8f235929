#pragma once
// The frame's own commands and resources.

namespace ids {

inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int ID_CONFIG_ITEMDATA = 32771;
inline constexpr int ID_CONFIG_NPCDATA = 32772;
inline constexpr int ID_CONFIG_HTMLFILE = 32773;
inline constexpr int ID_CONFIG_RECOVERY = 32781;

} // namespace ids
