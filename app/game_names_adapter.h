#pragma once
// The editor's view of the game's names, over the reference pane's model:
// the names it lists, their records, and the pane to show one in.
#include "editor/game_names.h"

class CAIFormView;
class ReferenceNames;

class GameNamesAdapter : public GameNames {
public:
    GameNamesAdapter(const ReferenceNames& names, CAIFormView& pane);

    const WordSet& names(GameNameKind kind) const override;
    QString details(GameNameKind kind, std::u16string_view name) const override;
    bool showRecord(GameNameKind kind, std::u16string_view name) override;

    // The lines of a page a tip shows after its file name.
    static constexpr int kPageTipLines = 12;

private:
    const ReferenceNames& m_names;
    CAIFormView& m_pane;
};
