// The check of a script: each kind of problem at its place with its
// message, unknown names only once the lists say they are in, stepping from
// problem to problem, and no problem at all in scripts that are right.
#include "support/structure_dump.h"
#include "support/script_text.h"

#include "document/script_check.h"
#include "document/script_structure.h"
#include "platform/text_units.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

std::string problemsOf(std::u16string_view text, const GameNameSets& names = {})
{
    const auto structure = ScriptStructure::read(text);
    const ScriptCheck check = ScriptCheck::run(structure, names);
    const auto problems = check.problems(structure, 0, structure.lineCount() - 1);
    EXPECT_EQ(check.count(structure), int(problems.size())) << utf8(text);
    return describeProblems(problems);
}

GameNameSets fewNames()
{
    return {{u"@ferry_token"}, {u"@gate_warden"}, {u"\"ferry001.htm\""}};
}

struct Row {
    const char* name;
    std::u16string_view text;
    const char* problems;
};

} // namespace

TEST(ScriptCheck, FindsEachKindOfProblemAtItsPlace)
{
    const Row rows[] = {
        {"a brace never closed", u"class a\n{\n\tx = 1;", "1:0+1 This \"{\" is never closed.\n"},
        {"a parenthesis never closed before its block ends", u"{ f(a; }", "0:3+1 This \"(\" is never closed.\n"},
        {"a brace that closes nothing", u"x = 1;\n}", "1:0+1 This \"}\" closes nothing.\n"},
        {"a parenthesis that closes nothing in its block", u"f(\n{ ) }",
         "0:1+1 This \"(\" is never closed.\n1:2+1 This \")\" closes nothing.\n"},
        {"a bracket closed by another kind", u"f(a];", "0:3+1 \"]\" closes \"(\" of line 1.\n"},
        {"closed by another kind lines later", u"x = [\n\t1,\n\t2);", "2:2+1 \")\" closes \"[\" of line 1.\n"},
        {"a block comment left open", u"x = 1;\n/* to be done\n   later", "1:0+2 This comment is never closed.\n"},
        {"a comment closed and opened again", u"/* a */ x; /* b", "0:11+2 This comment is never closed.\n"},
        {"a string left open", u"x = \"Off my boat;", "0:4+1 This string is never closed.\n"},
        {"an apostrophe string left open", u"x = 'ok;", "0:4+1 This string is never closed.\n"},
        {"an escaped quote closes nothing", u"x = \"a\\\"", "0:4+1 This string is never closed.\n"},
        {"a class defined twice", u"class a {}\nclass b {}\nclass a {}",
         "2:6+1 Class \"a\" is already defined on line 1.\n"},
        {"a class defined three times", u"class ab {}\nclass ab {}\nclass ab {}",
         "1:6+2 Class \"ab\" is already defined on line 1.\n2:6+2 Class \"ab\" is already defined on line 1.\n"},
        {"a handler defined twice in one class",
         u"class a\n{\n\tEventHandler TALKED(t)\n\t{\n\t}\n\tEventHandler TALKED(t) { }\n}",
         "5:14+6 Handler \"TALKED\" is already defined on line 3.\n"},
        {"one handler name in two classes", u"class a { EventHandler X() { } }\nclass b { EventHandler X() { } }", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(problemsOf(row.text), row.problems) << row.name;
}

TEST(ScriptCheck, TellsUnknownNamesOnlyOnceTheListsAreIn)
{
    const std::u16string_view text = u"Give(@ferry_token); Give(@nobody);\n"
                                     u"ShowPage(\"ferry001.htm\"); ShowPage(\"GONE.HTML\");\n"
                                     u"// @nobody \"gone.htm\"\n"
                                     u"Say(\"@nobody\"); Say(\"ferry001.htm is shut\");";
    const std::string atWord = "0:25+7 Unknown name: @nobody\n";
    const std::string page = "1:35+11 Unknown name: \"GONE.HTML\"\n";
    const GameNameSets all = fewNames();
    const struct {
        const char* name;
        GameNameSets names;
        std::string problems;
    } rows[] = {
        {"every list in", all, atWord + page},
        {"no lists", {}, ""},
        {"no items", {{}, all.npcs, all.pages}, page},
        {"no NPCs", {all.items, {}, all.pages}, page},
        {"no pages", {all.items, all.npcs, {}}, atWord},
    };
    for (const auto& row : rows)
        EXPECT_EQ(problemsOf(text, row.names), row.problems) << row.name;

    // Lists that come in later count from then on.
    const auto structure = ScriptStructure::read(text);
    ScriptCheck check;
    EXPECT_EQ(check.count(structure), 0);
    check.setNames(structure, all);
    EXPECT_EQ(describeProblems(check.problems(structure, 0, 3)), atWord + page);
}

TEST(ScriptCheck, StepsFromProblemToProblem)
{
    const std::u16string_view text = u"f(a];\n"     // 0:3
                                     u"ok();\n"
                                     u"g(@nobody, \"x\n" // 2:2 the name, 2:11 the string, 2:1 the parenthesis
                                     u"}";             // 3:0
    const auto structure = ScriptStructure::read(text);
    const ScriptCheck check = ScriptCheck::run(structure, fewNames());
    const auto at = [](const std::optional<Problem>& p) { return p ? p->at : TextPoint{-1, -1}; };
    const std::pair<TextPoint, TextPoint> forward[] = {
        {{-1, -1}, {0, 3}}, {{0, 3}, {2, 1}},  {{2, 1}, {2, 2}},
        {{2, 2}, {2, 11}},  {{2, 11}, {3, 0}}, {{3, 0}, {-1, -1}},
    };
    for (const auto& [from, to] : forward)
        EXPECT_EQ(at(check.next(structure, from)), to) << from.line << ":" << from.column;
    const std::pair<TextPoint, TextPoint> backward[] = {
        {{9, 0}, {3, 0}}, {{3, 0}, {2, 11}}, {{2, 11}, {2, 2}}, {{2, 2}, {2, 1}}, {{2, 1}, {0, 3}}, {{0, 3}, {-1, -1}},
    };
    for (const auto& [from, to] : backward)
        EXPECT_EQ(at(check.previous(structure, from)), to) << from.line << ":" << from.column;
}

namespace {

// A generated script up to the end of its last whole class.
QString wholeClasses(const QString& text)
{
    const qsizetype close = text.lastIndexOf(QRegularExpression(QStringLiteral("[\\r\\n]\\}")));
    return text.left(close + 2);
}

} // namespace

// The generators of the tests and the benchmarks write the same class again
// and again, which is rightly told; nothing else is.
TEST(ScriptCheck, FindsOnlyTheRepeatedClassesInGeneratedScripts)
{
    const struct {
        const char* name;
        QString text;
    } scripts[] = {
        {"makeScript", makeScript(16 * 300, false)},
        {"scriptText, CR LF", wholeClasses(scriptText(40'000))},
        {"scriptText, LF", wholeClasses(scriptText(40'000, QStringLiteral("\n")))},
        {"scriptText, CR", wholeClasses(scriptText(40'000, QStringLiteral("\r")))},
        {"largeScript", wholeClasses(largeScript(19 * 300 + 5))},
    };
    // The names they use, known to the lists.
    const GameNameSets names{{u"@small_potion", u"@ferry_token"},
                             {u"@gate_warden"},
                             {u"\"guard_warrior001.htm\"", u"\"guard_warrior002.htm\"", u"\"ferry001.htm\""}};
    for (const auto& script : scripts) {
        const auto structure = ScriptStructure::read(qtext::units(script.text));
        const auto classes = int(structure.classes().size());
        ASSERT_GT(classes, 100) << script.name;
        for (const GameNameSets& sets : {names, GameNameSets{}}) {
            const ScriptCheck check = ScriptCheck::run(structure, sets);
            const auto problems = check.problems(structure, 0, structure.lineCount() - 1);
            EXPECT_EQ(int(problems.size()), classes - 1) << script.name;
            EXPECT_EQ(check.count(structure), classes - 1) << script.name;
            for (const Problem& p : problems)
                ASSERT_EQ(p.kind, ProblemKind::DuplicateClass) << script.name << ": " << utf8(p.message);
        }
    }
}

TEST(ScriptCheck, RaisesNoFalseAlarmOnTrickyTexts)
{
    const std::pair<const char*, std::u16string_view> texts[] = {
        {"brackets in strings", u"Say(\"(\", ')', \"[{\", \"}\");"},
        {"brackets in comments", u"x = 1; // ( [ {\n/* } ] )\n ) */ y = 2;"},
        {"a line comment inside a string", u"Say(\"http://harbour\"); x = {1};"},
        {"a block comment inside a string", u"Say(\"/* not a comment\");\nx = (1);"},
        {"a comment end inside a string", u"Say(\"*/\");"},
        {"an apostrophe in a string", u"Say(myself, \"Weyla's herbs, at last.\");"},
        {"a quote escaped in a string", u"Say(\"a \\\"b\\\" c\", \"\\\\\");"},
        {"braces at the very start and end", u"{\n\tx = 1;\n}"},
        {"a brace pair with nothing between", u"{}"},
        {"CR LF", u"class a\r\n{\r\n\tEventHandler X()\r\n\t{\r\n\t}\r\n}\r\n"},
        {"lone LF", u"class a\n{\n\tEventHandler X()\n\t{\n\t}\n}\n"},
        {"a class split by a block comment", u"class a /* the ferry\nacross the bay */ {\n}\nclass b { }"},
        {"a comment that closes on its own asterisk", u"x = 1; /*/ y = (2);"},
        {"brackets in an index and in a list", u"x = Crossings[choice].fare;\nTeleport(t, [100, 200]);"},
        {"Hangul in strings and comments", u"Say(\"\uBC30\uB97C \uD0C0\uB824\uBA74 (\"); // \uD45C {"},
        {"an @word in a string and a comment", u"Say(\"@nobody\"); // @nobody"},
        {"the empty text", u""},
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ(problemsOf(text, fewNames()), "") << name;
}
