#pragma once
// The game's names as three plain sets, with no records behind them: for
// what needs only the names (completion, its benchmark).
#include "editor/game_names.h"

class ListedNames : public GameNames {
public:
    WordSet items, npcs, pages;

    const WordSet& names(GameNameKind kind) const override
    {
        return kind == GameNameKind::Item ? items : kind == GameNameKind::Npc ? npcs : pages;
    }
    QString details(GameNameKind, std::u16string_view) const override { return {}; }
    bool showRecord(GameNameKind, std::u16string_view) override { return false; }
};
