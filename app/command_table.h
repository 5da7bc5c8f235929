#pragma once
// Every command of the main frame, each written once: its menu text with
// mnemonic (the name of its first key follows after a tab), its keys, its
// status-bar prompt and its toolbar tip. The targets declare what runs each
// one and when it is enabled.
#include "platform/command_router.h"

#include <vector>

const std::vector<CommandSpec>& commandTable();

// The menu bar: each menu's entries are command ids, 0 for a separator and
// kRecentFilesPlace where the recent-file list goes.
struct MenuSpec {
    const char* title;
    std::vector<int> entries;
};

inline constexpr int kRecentFilesPlace = -1;

const std::vector<MenuSpec>& menuTable();
