#include "reference/name_match.h"

#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::string show(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size())).toStdString();
}

} // namespace

TEST(NameMatch, FilterKeepsNamesHoldingTheTextAndIdsForANumber)
{
    const struct {
        std::u16string text, prefix, name, id;
        bool kept;
    } cases[] = {
        {u"", u"@", u"anything", u"1", true},
        {u"pot", u"@", u"small_potion", u"1", true},
        {u"POTION", u"@", u"small_potion", u"1", true},
        {u"ÄRM", u"@", u"ärmel", u"1", true},            // case beyond ASCII
        {u"potions", u"@", u"potion", u"1", false},       // longer than the name
        {u"old sw", u"@", u"old sword", u"1", true},      // spaces are letters like any other
        {u"old  sw", u"@", u"old sword", u"1", false},
        {u"철검", u"@", u"강철검", u"1", true},
        {u"강검", u"@", u"강철검", u"1", false},
        {u"@sm", u"@", u"small_potion", u"1", true},      // as shown: the "@" comes first
        {u"@po", u"@", u"small_potion", u"1", false},
        {u"@", u"@", u"x", u"1", true},
        {u"@x", u"", u"x", u"1", false},                  // pages have no "@"
        {u"10", u"@", u"cap", u"1001", true},             // a number: the ID too
        {u"10", u"@", u"cap", u"2001", false},
        {u"10", u"@", u"cap10", u"7", true},
        {u"10a", u"@", u"cap", u"10a", false},            // not a number: names only
        {u"-1", u"@", u"cap", u"-1", false},
        {u"1", u"@", u"cap", u"", false},                 // no ID column
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameFilter(c.text).matches(c.prefix, c.name, c.id), c.kept)
            << show(c.text) << " in " << show(c.prefix) << show(c.name) << " / " << show(c.id);
}

TEST(NameMatch, TypedLettersFindTheNextNameStartingWithThem)
{
    const std::vector<std::u16string> names = {u"apple", u"Banana", u"apricot", u"ban", u"바나나", u"@at"};
    const auto nameAt = [&names](int row) { return std::u16string_view(names[std::size_t(row)]); };
    const struct {
        std::u16string typed;
        int from, row;
    } cases[] = {
        {u"ap", 0, 0},   {u"ap", 1, 2},    {u"ap", 3, 0},  // round past the end
        {u"BAN", 0, 1},  {u"bana", 3, 1},  {u"ban", 2, 3}, // a name that is the start of another
        {u"@ban", 0, 1}, {u"at", 0, 5},    {u"@at", 0, 5}, // "@" ignored on both sides
        {u"바", 0, 4},   {u"바나나나", 0, -1}, {u"x", 0, -1}, {u"", 0, -1}, {u"@", 0, -1},
        {u"ap", 99, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findRowStartingWith(int(names.size()), c.from, c.typed, nameAt), c.row)
            << show(c.typed) << " from " << c.from;
    EXPECT_EQ(findRowStartingWith(0, 0, u"a", nameAt), -1);
}

TEST(NameMatch, LettersTypedInOneGoAreOneSearch)
{
    const struct {
        std::u16string text;
        std::int64_t at;
        std::u16string letters;
        bool fromNextRow;
    } steps[] = {
        {u"a", 0, u"a", true},     {u"p", 300, u"ap", false}, {u"r", 700, u"apr", false},
        {u"b", 1101, u"b", true},  // a pause of more than 400 ms starts again
        {u"b", 1200, u"b", true},  // the same letter again goes on to the next
        {u"B", 1300, u"b", true},
        {u"a", 1400, u"bbBa", false},
    };
    TypeAhead typed;
    for (const auto& s : steps) {
        const TypeAhead::Search search = typed.type(s.text, s.at, 400);
        EXPECT_EQ(show(search.letters), show(s.letters)) << "at " << s.at;
        EXPECT_EQ(search.fromNextRow, s.fromNextRow) << "at " << s.at;
    }
    typed.reset();
    EXPECT_EQ(show(typed.type(u"z", 1500, 400).letters), "z");
}
