#pragma once
// What the editor knows of the game's names, handed in by the application:
// the names of each kind as the script writes them ("@" + name for items and
// NPCs, the file name in double quotes for pages), a record's fields, and a
// way to show a record in the reference pane.
#include "platform/word_set.h"

#include <QString>
#include <string_view>

enum class GameNameKind { Item, Npc, Page };

class GameNames {
public:
    virtual ~GameNames() = default;

    virtual const WordSet& names(GameNameKind kind) const = 0;
    // A kind counts as loaded once its data gave at least one name: with its
    // file missing nothing can be told unknown.
    bool hasLoaded(GameNameKind kind) const { return !names(kind).empty(); }

    // The record's fields for a person to read, one a line, those of the
    // list's columns after their titles (for a page its file name and the
    // first lines of its text); empty when the name is unknown.
    virtual QString details(GameNameKind kind, std::u16string_view name) const = 0;
    // Shows the name's record in the reference pane; false when unknown.
    virtual bool showRecord(GameNameKind kind, std::u16string_view name) = 0;
};
