// The structure of small scripts: their classes and what they hold, the
// blocks that fold, the symbols, the place of each line, the partner of a
// code bracket and a class's parents.
#include "support/structure_dump.h"

#include "document/script_structure.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    const char* name;
    std::u16string_view text;
    const char* expected;
};

std::string classesOf(std::u16string_view text)
{
    return describeClasses(ScriptStructure::read(text));
}

} // namespace

TEST(ScriptStructure, ReadsTheClassesOfSmallScripts)
{
    const Row rows[] = {
        {"a class with every kind of member",
         u"class ferryman : citizen\n"
         u"{\n"
         u"parameter:\n"
         u"\tint fare = 120;\n"
         u"\tstring fnHi = \"ferry001.htm\";\n"
         u"property:\n"
         u"\tTelPosList Crossings = {\n"
         u"\t\t{\"Docks\"; 1; 2; 3; 120}\n"
         u"\t};\n"
         u"handler:\n"
         u"\tEventHandler TALKED(talker, topic)\n"
         u"\t{\n"
         u"\t\tint price;\n"
         u"\t}\n"
         u"}",
         "class ferryman @0:6 : citizen @0:17 0-14\n"
         "  parameter: 2\n"
         "  property: 5\n"
         "  handler: 9\n"
         "  int fare @3:5 in parameter\n"
         "  string fnHi @4:8 in parameter\n"
         "  TelPosList Crossings @6:12 6-8 in property\n"
         "  EventHandler TALKED(talker, topic) @10:14 10-13 in handler\n"},
        {"braces on the header's line, no parent",
         u"class a {\n\tEventHandler X() {\n\t}\n}",
         "class a @0:6 0-3\n  EventHandler X() @1:14 1-2 in -\n"},
        {"a comment between a header and its brace",
         u"class a // the first\n/* a note */\n{\n}",
         "class a @0:6 0-3\n"},
        {"a class split by a block comment",
         u"class a /* a note\n  more */ {\n}",
         "class a @0:6 0-2\n"},
        {"code between a header and a brace: no body",
         u"class a\nx = 1;\n{\n}",
         "class a @0:6 0-0 open\n"},
        {"\"class\" in a string, a line comment and a block comment",
         u"Say(\"class a\");\n// class b\n/* class c\nclass d */",
         ""},
        {"an unclosed brace runs its class to the end of the text",
         u"class a\n{\n\tEventHandler X()\n\t{\n}\n\n",
         "class a @0:6 0-6 open\n  EventHandler X() @2:14 2-4 in -\n"},
        {"an unclosed brace runs its class up to the next header",
         u"class a\n{\n\tEventHandler X()\n\t{\n}\n\nclass b\n{\n}",
         "class a @0:6 0-5 open\n  EventHandler X() @2:14 2-4 in -\n"
         "class b @6:6 6-8\n"},
        {"a brace closed once too often leaves the next class whole",
         u"class a\n{\n}\n}\nclass b\n{\n}",
         "class a @0:6 0-2\nclass b @4:6 4-6\n"},
        {"two classes on one line",
         u"class a {} class b : a {}",
         "class a @0:6 0-0\nclass b @0:17 : a @0:21 0-0\n"},
        {"a handler without a body is none",
         u"class a\n{\n\tEventHandler X()\n\tx = 1;\n\tEventHandler Y(t)\n\t{ }\n}",
         "class a @0:6 0-6\n  EventHandler Y(t) @4:14 4-5 in -\n"},
        {"a list whose brace is on the next line, a declaration whose value is",
         u"class a\n{\n\tBuySellList Sell =\n\t{\n\t};\n\tint n =\n\t\t5;\n}",
         "class a @0:6 0-7\n  int n @5:5 in -\n  BuySellList Sell @2:13 2-4 in -\n"},
        {"labels and declarations count in the class's body only",
         u"parameter:\nint x;\nclass a\n{\n\tEventHandler X()\n\t{\n\t\tparameter:\n\t\tint y = 2;\n\t}\n\tint z;\n}",
         "class a @2:6 2-10\n  int z @9:5 in -\n  EventHandler X() @4:14 4-8 in -\n"},
        {"a class being typed: no name yet, then a name and a colon",
         u"class\nclass b :\n{\n}",
         "class b @1:6 1-3\n"},
        {"statement words are no types",
         u"class a\n{\n\treturn x;\n\telse y;\n\tTelPos Route = { };\n}",
         "class a @0:6 0-5\n  TelPos Route @4:8 4-4 in -\n"},
        {"CR LF and lone CR",
         u"class a\r\n{\r\tint x;\r\n}",
         "class a @0:6 0-3\n  int x @2:5 in -\n"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(classesOf(row.text), row.expected) << row.name;
}

TEST(ScriptStructure, FoldsBlocksOfTwoLinesOrMore)
{
    const Row rows[] = {
        {"a class, a list, a handler and the blocks in it",
         u"class a\n"
         u"{\n"
         u"\tTelPosList L = {\n"
         u"\t\t{1; 2}\n"
         u"\t};\n"
         u"\tEventHandler X()\n"
         u"\t{\n"
         u"\t\tif (x) {\n"
         u"\t\t\ty();\n"
         u"\t\t} else {\n"
         u"\t\t\tz();\n"
         u"\t\t}\n"
         u"\t\twhile (x) { y(); }\n"
         u"\t}\n"
         u"}",
         "class 1-14\nlist 2-4\nhandler 6-13\nbraces 7-9\nbraces 9-11\n"},
        {"block comments of two lines or more",
         u"/* one line */\n/*\n two\n*/ x; /* again\n*/",
         "comment 1-3\ncomment 3-4\n"},
        {"nothing unclosed folds",
         u"/* a\nb */ {\n{\n}\n/* open\n",
         "comment 0-1\nbraces 2-3\n"},
        {"a comment before a class's brace comes first",
         u"class a /* x\n y */\n{\n}",
         "comment 0-1\nclass 2-3\n"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(describeFolds(ScriptStructure::read(row.text)), row.expected) << row.name;
}

TEST(ScriptStructure, ListsSymbolsAndPlacesInTextOrder)
{
    const auto structure = ScriptStructure::read(u"// harbour\n"
                                                 u"class ferryman : citizen\n"
                                                 u"{\n"
                                                 u"\tBuySellList Sell = {\n"
                                                 u"\t};\n"
                                                 u"\tEventHandler TALKED(t)\n"
                                                 u"\t{\n"
                                                 u"\t}\n"
                                                 u"}\n"
                                                 u"class warden {\n"
                                                 u"\tEventHandler SPAWNED() { }\n"
                                                 u"}");
    EXPECT_EQ(describeSymbols(structure), "ferryman @1:6\n"
                                          "ferryman = Sell @3:13\n"
                                          "ferryman > TALKED @5:14\n"
                                          "warden @9:6\n"
                                          "warden > SPAWNED @10:14\n");
    const std::pair<int, ScriptPlace> places[] = {
        {0, {}},
        {1, {u"ferryman", {}, {}}},
        {3, {u"ferryman", u"Sell", SymbolKind::List}},
        {4, {u"ferryman", u"Sell", SymbolKind::List}},
        {5, {u"ferryman", u"TALKED", SymbolKind::Handler}},
        {7, {u"ferryman", u"TALKED", SymbolKind::Handler}},
        {8, {u"ferryman", {}, {}}},
        {10, {u"warden", u"SPAWNED", SymbolKind::Handler}},
        {11, {u"warden", {}, {}}},
    };
    for (const auto& [line, place] : places)
        EXPECT_EQ(structure.placeOf(line), place) << "line " << line;
}

TEST(ScriptStructure, PairsCodeBracketsOnly)
{
    // « stands before the bracket asked about, » before its partner.
    struct Case {
        const char* name;
        std::u16string_view text;
        bool code;
    };
    const Case cases[] = {
        {"a call over a string holding a parenthesis", u"Say«(x, \")\"»);", true},
        {"from the closing side", u"if »(a(b)«)", true},
        {"a brace across lines", u"x = «{\n\t(y)\n»}", true},
        {"a bracket in a string", u"Say(\"«(\")", false},
        {"a bracket in a line comment", u"x; // «{ }", false},
        {"a bracket in a block comment", u"/* «{\n} */", false},
        {"no bracket at all", u"«x = 1;", false},
        {"a parenthesis the brace leaves open", u"{ «( }", true},
        {"a closer of another kind", u"«( ]", true},
        {"a closer of another kind, from its side", u"( «]", true},
        {"a closer with nothing open in its block", u"( { «) }", true},
        {"the brace past an unclosed parenthesis", u"«{ ( »}", true},
        {"brackets inside an index", u"x«[a(b)»]", true},
        {"a class header cuts the pairing", u"«{\nclass a { }", true},
        {"the brace before a header on its line", u"»{ «} class a { }", true},
    };
    for (const Case& c : cases) {
        std::u16string text(c.text);
        std::size_t mark = text.find(u'«');
        std::size_t partner = text.find(u'»');
        if (partner != std::u16string::npos) {
            text.erase(partner, 1);
            if (mark > partner)
                --mark;
            else
                --partner;
        }
        text.erase(mark, 1);
        const auto lines = linesOf(text);
        const auto point = [&](std::size_t offset) {
            TextPoint p;
            while (offset > lines[std::size_t(p.line)].size()) {
                offset -= lines[std::size_t(p.line)].size() + 1;
                ++p.line;
            }
            p.column = int(offset);
            return p;
        };
        BracketPartner expected{c.code, std::nullopt};
        if (partner != std::u16string::npos)
            expected.partner = point(partner);
        EXPECT_EQ(ScriptStructure::read(text).partnerOf(point(mark)), expected) << c.name;
    }
}

TEST(ScriptStructure, TellsAClassesParentsAndWhatDerivesFromIt)
{
    const auto structure = ScriptStructure::read(u"class guard : citizen { }\n"
                                                 u"class captain : guard { }\n"
                                                 u"class archer : guard { }\n"
                                                 u"class marshal : captain { }\n"
                                                 u"class loop_a : loop_b { }\n"
                                                 u"class loop_b : loop_a { }");
    const std::pair<std::u16string_view, ClassLineage> rows[] = {
        {u"marshal", {{u"captain", u"guard", u"citizen"}, 0, 0}},
        {u"guard", {{u"citizen"}, 2, 3}},
        {u"citizen", {{}, 1, 4}},
        {u"loop_a", {{u"loop_b"}, 1, 1}},
        {u"nobody", {}},
    };
    for (const auto& [name, lineage] : rows)
        EXPECT_EQ(structure.lineage(name), lineage) << utf8(name);
    ASSERT_TRUE(structure.classNamed(u"archer"));
    EXPECT_EQ(structure.classNamed(u"archer")->nameAt, (TextPoint{2, 6}));
    EXPECT_FALSE(structure.classNamed(u"citizen"));
}

TEST(ScriptStructure, GivesTheClassesWhoseHeadersStandOnSomeLines)
{
    const auto structure = ScriptStructure::read(u"// before any class\n"
                                                 u"class a {\n"
                                                 u"}\n"
                                                 u"class b { } class c : b {\n"
                                                 u"}\n"
                                                 u"\n"
                                                 u"class d\n"
                                                 u"{");
    const struct {
        int first, last;
        std::vector<std::u16string> names;
    } rows[] = {
        {0, 0, {}},
        {0, 7, {u"a", u"b", u"c", u"d"}},
        {1, 1, {u"a"}},
        {2, 3, {u"b", u"c"}},
        {3, 5, {u"b", u"c"}},
        {4, 6, {u"d"}},
        {7, 9, {}},
        {5, 2, {}},
    };
    for (const auto& row : rows) {
        std::vector<std::u16string> names;
        for (const ScriptClass& c : structure.classesOnLines(row.first, row.last))
            names.push_back(c.name);
        EXPECT_EQ(names, row.names) << row.first << "-" << row.last;
    }
    EXPECT_EQ(structure.classesOnLines(3, 3).back(), structure.classNamed(u"c"));
}
