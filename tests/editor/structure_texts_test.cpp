// The words of the script's structure: symbols as Go to Symbol lists them,
// where the caret is, and a class name's tip and missing parent.
#include "editor/structure_texts.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

std::string utf8(const std::u16string& text)
{
    return QString::fromStdU16String(text).toStdString();
}

} // namespace

TEST(StructureTexts, NameASymbolAndWhereTheCaretIs)
{
    const struct {
        ScriptSymbol symbol;
        const char* expected;
    } symbols[] = {
        {{SymbolKind::Class, u"harbor_ferryman", u"", {4, 6}}, "harbor_ferryman"},
        {{SymbolKind::Handler, u"harbor_ferryman", u"TALKED", {37, 14}}, "harbor_ferryman › TALKED"},
        {{SymbolKind::List, u"harbor_ferryman", u"Crossings", {18, 12}}, "harbor_ferryman › Crossings"},
    };
    for (const auto& row : symbols)
        EXPECT_EQ(utf8(symbolLabel(row.symbol)), row.expected);

    const struct {
        ScriptPlace place;
        const char* expected;
    } places[] = {
        {{u"harbor_ferryman", u"TALKED", SymbolKind::Handler}, "harbor_ferryman › TALKED"},
        {{u"harbor_ferryman", u"SellList", SymbolKind::List}, "harbor_ferryman › SellList"},
        {{u"harbor_ferryman", u"", std::nullopt}, "harbor_ferryman"},
        {{}, ""},
    };
    for (const auto& row : places)
        EXPECT_EQ(utf8(placeText(row.place)), row.expected);
}

TEST(StructureTexts, TellAClassesParentsAndHowManyDeriveFromIt)
{
    const struct {
        std::u16string name;
        ClassLineage lineage;
        const char* expected;
    } rows[] = {
        {u"npc_base", {{}, 0, 0}, "npc_base\nNo class derives from it."},
        {u"citizen", {{u"npc_base"}, 1, 1}, "citizen : npc_base\n1 class derives from it."},
        {u"harbor_ferryman", {{u"citizen", u"npc_base"}, 3, 3},
         "harbor_ferryman : citizen : npc_base\n3 classes derive from it."},
        // Some derive through classes between.
        {u"npc_base", {{}, 2, 5}, "npc_base\n5 classes derive from it, 2 directly."},
        {u"npc_base", {{}, 1, 2}, "npc_base\n2 classes derive from it, 1 directly."},
    };
    for (const auto& row : rows)
        EXPECT_EQ(utf8(classTip(row.name, row.lineage)), row.expected) << row.expected;
    EXPECT_EQ(utf8(missingClassText(u"citizen")), "No class citizen in this script.");
}
