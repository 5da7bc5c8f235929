#pragma once
// Every command of the main frame, each written once: its menu text with
// mnemonic (the name of its first key follows after a tab), its keys, its
// status-bar prompt and its toolbar tip. The targets declare what runs each
// one and when it is enabled. The texts come in the language installed when
// the tables are asked for.
#include "platform/command_router.h"

#include <vector>

std::vector<CommandSpec> commandTable();

// The menu bar: each menu's entries are command ids, 0 for a separator,
// kRecentFilesPlace where the recent-file list goes and kLanguageMenuPlace
// where the languageMenu() opens.
struct MenuSpec {
    const char* title; // translated by commandText
    std::vector<int> entries;
};

inline constexpr int kRecentFilesPlace = -1;
inline constexpr int kLanguageMenuPlace = -2;

const std::vector<MenuSpec>& menuTable();
const MenuSpec& languageMenu();

// A text of the tables in the language installed.
QString commandText(const char* text);
