// Which words of a line are the game's names, known or unknown, as the
// colouring splits the line.
#include "editor/name_tokens.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    const char* name;
    const char16_t* line;
    bool startsInComment;
    std::vector<NameToken> expected;
};

using K = NameTokenKind;

class NameTokens : public ::testing::TestWithParam<Row> {};

} // namespace

TEST_P(NameTokens, FoundWhereTheColouringSeesThem)
{
    WordSet items{u"@sword", u"@sword_2", u"@검"};
    WordSet npcs{u"@guard"};
    WordSet pages{u"\"shop.htm\""};
    CSyntaxColorizer colorizer;
    colorizer.SetNameSets(items, npcs, pages);
    const Row& row = GetParam();
    const std::u16string_view text = row.line;
    EXPECT_EQ(nameTokens(colorizer.ColourLine(text, row.startsInComment), text), row.expected) << row.name;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, NameTokens,
    ::testing::Values(
        Row{"known item, NPC and page", u"give(@sword, @guard, \"shop.htm\");", false,
            {{5, 11, K::Item}, {13, 19, K::Npc}, {21, 31, K::Page}}},
        Row{"a name that is a prefix of another", u"@sword_2 @sword_", false,
            {{0, 8, K::Item}, {9, 16, K::UnknownAtName}}},
        Row{"Korean name", u"@검 @검사", false, {{0, 2, K::Item}, {3, 6, K::UnknownAtName}}},
        Row{"a name with a space ends at the space", u"@long sword", false, {{0, 5, K::UnknownAtName}}},
        Row{"bare @ at the end of the text", u"x = @", false, {}},
        Row{"page names in any letter case; other strings are none", u"\"a.HTML\" \"b.htm\" \"c.txt\" 'd.htm'", false,
            {{0, 8, K::UnknownPage}, {9, 16, K::UnknownPage}}},
        Row{"unclosed string is no page name", u"\"shop.htm", false, {}},
        Row{"comments hold no names", u"// @nobody \"x.htm\"", false, {}},
        Row{"inside a block comment until it closes", u"@a */ @b", true, {{6, 8, K::UnknownAtName}}},
        Row{"the at-sign inside a string is part of the string", u"\"@sword\"", false, {}}),
    [](const ::testing::TestParamInfo<Row>& info) { return "row" + std::to_string(info.index); });

TEST(NameTokenAt, TheWordUnderOrJustBeforeThePosition)
{
    const std::vector<NameToken> tokens{{0, 3, K::Item}, {3, 6, K::Npc}, {8, 10, K::UnknownAtName}};
    EXPECT_EQ(nameTokenAt(tokens, 0)->kind, K::Item);
    EXPECT_EQ(nameTokenAt(tokens, 3)->kind, K::Npc) << "the word starting here wins over the one ending here";
    EXPECT_EQ(nameTokenAt(tokens, 6)->kind, K::Npc) << "just after a word";
    EXPECT_FALSE(nameTokenAt(tokens, 7));
    EXPECT_EQ(nameTokenAt(tokens, 10)->kind, K::UnknownAtName);
}

TEST(UnknownNames, OnlyForKindsWhoseDataHasLoaded)
{
    const std::vector<NameToken> tokens{{0, 3, K::Item}, {4, 8, K::UnknownAtName}, {9, 16, K::UnknownPage}};
    EXPECT_EQ(unknownNames(tokens, true, true), (std::vector<NameToken>{tokens[1], tokens[2]}));
    EXPECT_EQ(unknownNames(tokens, false, true), (std::vector<NameToken>{tokens[2]}));
    EXPECT_EQ(unknownNames(tokens, true, false), (std::vector<NameToken>{tokens[1]}));
    EXPECT_TRUE(unknownNames(tokens, false, false).empty());
}
