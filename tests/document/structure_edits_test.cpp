// The structure and the check follow edits: after each one they answer
// exactly as a structure and a check made afresh from the edited text.
#include "support/structure_dump.h"

#include "document/script_check.h"
#include "document/script_structure.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::string describeWithoutPartners(const ScriptStructure& structure)
{
    std::string out = describeClasses(structure) + "symbols\n" + describeSymbols(structure) + "folds\n"
                      + describeFolds(structure) + "problems\n";
    const ScriptCheck noNames;
    out += describeProblems(noNames.problems(structure, 0, structure.lineCount() - 1));
    out += "count " + std::to_string(noNames.count(structure)) + "\nplaces\n";
    for (int n = 0; n < structure.lineCount(); ++n) {
        const ScriptPlace place = structure.placeOf(n);
        out += std::to_string(n) + " " + utf8(place.className) + " " + utf8(place.memberName) + "\n";
    }
    return out;
}

// A script as the editor would hold it, with a structure and a check that
// follow its edits as the editor would report them: the lines a change
// spans before and after it.
class EditedScript {
public:
    explicit EditedScript(std::u16string_view text, GameNameSets names = {})
        : m_lines(linesOf(text)), m_structure(ScriptStructure::read(text)),
          m_check(ScriptCheck::run(m_structure, names)), m_names(std::move(names))
    {
    }

    // Text [from, to) becomes `text`.
    void replace(TextPoint from, TextPoint to, std::u16string_view text)
    {
        const std::u16string joined = m_lines[std::size_t(from.line)].substr(0, std::size_t(from.column))
                                      + std::u16string(text)
                                      + m_lines[std::size_t(to.line)].substr(std::size_t(to.column));
        std::vector<std::u16string> lines = linesOf(joined);
        m_lines.erase(m_lines.begin() + from.line, m_lines.begin() + to.line + 1);
        m_lines.insert(m_lines.begin() + from.line, lines.begin(), lines.end());
        const std::vector<std::u16string_view> views(lines.begin(), lines.end());
        const auto change = m_structure.apply(from.line, to.line - from.line + 1, views);
        m_check.follow(m_structure, change);
    }
    void type(TextPoint at, std::u16string_view text) { replace(at, at, text); }

    // Lines [first, first + count) become `lines`, none of them kept.
    void replaceLines(int first, int count, const std::vector<std::u16string>& lines)
    {
        m_lines.erase(m_lines.begin() + first, m_lines.begin() + first + count);
        m_lines.insert(m_lines.begin() + first, lines.begin(), lines.end());
        if (m_lines.empty())
            m_lines.emplace_back();
        const std::vector<std::u16string_view> views(lines.begin(), lines.end());
        m_check.follow(m_structure, m_structure.apply(first, count, views));
    }

    // What a fresh reading of the text says, against what followed. The
    // partner of every bracket costs a pairing each: a long class leaves it out.
    void expectAsFresh(const std::string& what, bool partners = true) const
    {
        const auto fresh = ScriptStructure::read(joinLines(m_lines));
        if (partners)
            ASSERT_EQ(describeAll(m_structure, m_lines), describeAll(fresh, m_lines)) << what;
        else
            ASSERT_EQ(describeWithoutPartners(m_structure), describeWithoutPartners(fresh)) << what;
        const auto freshCheck = ScriptCheck::run(fresh, m_names);
        ASSERT_EQ(describeProblems(m_check.problems(m_structure, 0, m_structure.lineCount() - 1)),
                  describeProblems(freshCheck.problems(fresh, 0, fresh.lineCount() - 1)))
            << what;
        ASSERT_EQ(m_check.count(m_structure), freshCheck.count(fresh)) << what;
    }

    const std::vector<std::u16string>& lines() const { return m_lines; }
    const ScriptStructure& structure() const { return m_structure; }
    std::u16string text() const { return joinLines(m_lines); }

private:
    std::vector<std::u16string> m_lines;
    ScriptStructure m_structure;
    ScriptCheck m_check;
    GameNameSets m_names;
};

const std::u16string_view kTwoClasses = u"class ferryman : citizen\n"
                                        u"{\n"
                                        u"handler:\n"
                                        u"\tEventHandler TALKED(talker)\n"
                                        u"\t{\n"
                                        u"\t\tGiveItem(talker, @ferry_token, 1);\n"
                                        u"\t}\n"
                                        u"}\n"
                                        u"class warden : citizen\n"
                                        u"{\n"
                                        u"\tEventHandler SPAWNED()\n"
                                        u"\t{\n"
                                        u"\t}\n"
                                        u"}";

GameNameSets someNames()
{
    return {{u"@ferry_token", u"@lantern"}, {u"@warden"}, {u"\"ferry001.htm\""}};
}

} // namespace

TEST(StructureEdits, FollowTypingDeletingPastingAndTakingBack)
{
    EditedScript script(kTwoClasses, someNames());
    // Typed into a class name, a character at a time.
    for (int i = 0; i < 3; ++i) {
        script.type({0, 14 + i}, std::u16string(1, u"_on"[i]));
        script.expectAsFresh("typing the name");
    }
    EXPECT_EQ(script.structure().classes().front().name, u"ferryman_on");

    // The handler's closing brace deleted: the class no longer closes where it did.
    const std::u16string before = script.text();
    script.replace({6, 1}, {6, 2}, u"");
    script.expectAsFresh("deleting a brace");
    EXPECT_FALSE(script.structure().classes().front().closed);

    // A class pasted between the two, then taken back as Undo would.
    script.type({8, 0}, u"class pasted\n{\n\tint x = 1;\n}\n");
    script.expectAsFresh("pasting a class");
    EXPECT_EQ(script.structure().classes().size(), 3u);
    script.replace({8, 0}, {12, 0}, u"");
    script.expectAsFresh("taking the paste back");
    script.type({6, 1}, u"}");
    script.expectAsFresh("the brace back");
    EXPECT_EQ(script.text(), before);

    // A comment opened at the top hides every class; closing it brings them back.
    script.type({0, 0}, u"/*");
    script.expectAsFresh("opening a comment");
    EXPECT_TRUE(script.structure().classes().empty());
    script.type({7, 1}, u"*/");
    script.expectAsFresh("closing it");
    EXPECT_EQ(script.structure().classes().size(), 1u);
    // Enter and Backspace at the start of a line.
    script.type({3, 0}, u"\n");
    script.expectAsFresh("a new line");
    script.replace({2, 8}, {3, 0}, u"");
    script.expectAsFresh("the lines joined");
}

// Random edits of a script of several chunks, against a fresh reading after each.
TEST(StructureEdits, FollowRandomEditsAsAFreshReadingDoes)
{
    const std::u16string_view pieces[] = {
        u"class a : b\n", u"class c\n{\n", u"{", u"}", u"(", u")", u"[", u"]", u"\n", u"\n", u"\t",
        u"EventHandler X(t)\n", u"handler:\n", u"parameter:\n", u"\tint n = 1;\n", u"TelPosList L = {\n",
        u"\"str{\"", u"\"", u"'", u"/*", u"*/", u"// }\n", u"@ferry_token", u"@nobody", u"\"gone.htm\"",
        u"x", u" ", u";", u":", u"class", u"\\",
    };
    std::u16string start;
    for (int i = 0; i < 60; ++i)
        start += std::u16string(kTwoClasses) + u"\n";
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 random(seed);
        EditedScript script(start, someNames());
        auto pick = [&](int n) { return int(random() % unsigned(std::max(n, 1))); };
        auto pointAt = [&](int line) {
            const auto& text = script.lines()[std::size_t(line)];
            return TextPoint{line, pick(int(text.size()) + 1)};
        };
        for (int step = 0; step < 150; ++step) {
            const int lines = int(script.lines().size());
            // The text's first line now and then, where the text before the first class begins.
            TextPoint from = pointAt(step % 11 == 0 ? 0 : pick(lines));
            // Mostly short edits, now and then one across many lines.
            const int reach = step % 25 == 0 ? pick(400) : pick(3);
            TextPoint to = pointAt(std::min(from.line + reach, lines - 1));
            if (to < from)
                std::swap(from, to);
            std::u16string text;
            for (int n = step % 30 == 0 ? 200 : pick(4); n > 0; --n)
                text += pieces[std::size_t(pick(int(std::size(pieces))))];
            if (step % 7 == 3) {
                // Whole lines in or out: a piece's lines, or none.
                const int count = pick(4) == 0 ? 0 : std::min(pick(5), lines - from.line);
                script.replaceLines(from.line, count, step % 2 ? linesOf(text) : std::vector<std::u16string>{});
            } else {
                script.replace(from, to, text);
            }
            script.expectAsFresh("seed " + std::to_string(seed) + ", step " + std::to_string(step));
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
}

// Whole lines put in or taken out, no line kept, at the text's start, middle
// and end, as a caller with no changed line to report would.
TEST(StructureEdits, FollowWholeLinesPutInAndTakenOut)
{
    std::vector<std::u16string> lines = linesOf(kTwoClasses);
    ScriptStructure structure = ScriptStructure::read(kTwoClasses);
    const struct {
        int first, oldCount;
        std::vector<std::u16string> lines;
    } edits[] = {
        {0, 0, {u"/* a note", u"*/"}},
        {int(lines.size()) + 2, 0, {u"class tail {", u"}"}},
        {9, 0, {u"{"}},
        {3, 4, {}},
        {0, 2, {}},
    };
    for (const auto& edit : edits) {
        lines.erase(lines.begin() + edit.first, lines.begin() + edit.first + edit.oldCount);
        lines.insert(lines.begin() + edit.first, edit.lines.begin(), edit.lines.end());
        const std::vector<std::u16string_view> views(edit.lines.begin(), edit.lines.end());
        structure.apply(edit.first, edit.oldCount, views);
        const auto fresh = ScriptStructure::read(joinLines(lines));
        ASSERT_EQ(describeAll(structure, lines), describeAll(fresh, lines)) << "at line " << edit.first;
    }
    // Every line taken out leaves the empty text's one line.
    structure.apply(0, structure.lineCount(), {});
    EXPECT_EQ(structure.lineCount(), 1);
    EXPECT_TRUE(structure.classes().empty());
}

// An edit block (Replace All, an indented selection) changes hundreds of
// lines at once and keeps their count: the lines it spans cross many chunks
// of the table, which it takes apart and cuts again into as many.
TEST(StructureEdits, FollowEditsOfManyLinesThatKeepTheirCount)
{
    std::u16string start;
    for (int i = 0; i < 40; ++i)
        start += std::u16string(kTwoClasses) + u"\n";
    EditedScript script(start, someNames());
    const int lines = int(script.lines().size());
    const struct {
        int first, count;
    } edits[] = {{0, 300}, {290, 200}, {5, lines - 10}, {lines - 200, 200}};
    for (const auto& edit : edits) {
        std::vector<std::u16string> changed(script.lines().begin() + edit.first,
                                            script.lines().begin() + edit.first + edit.count);
        for (std::u16string& line : changed)
            line.insert(0, u"\t");
        script.replaceLines(edit.first, edit.count, changed);
        script.expectAsFresh("lines " + std::to_string(edit.first) + " to " + std::to_string(edit.first + edit.count));
        if (testing::Test::HasFatalFailure())
            return;
    }
}

// Thousands of lines in one stretch of the text, none of it a class, or all
// of it one class: edits inside it read again only around themselves, from
// the state kept above them, and must come out as a fresh reading does,
// whether their brackets settle soon after them or change every line below.
TEST(StructureEdits, FollowRandomEditsWithinALongStretchAsAFreshReadingDoes)
{
    const std::u16string_view body[] = {
        u"\tEventHandler TALKED(talker)",
        u"\t{",
        u"\t\tif (talker.level > 10) { ShowPage(talker, \"guard001.htm\"); }",
        u"\t\t/* a note",
        u"\t\t   over two lines */ GiveItem1(talker, @small_potion, 5);",
        u"\t}",
        u"\tparameter:",
        u"\t\tint fare = 120;",
        u"\tproperty:",
        u"\t\tTelPosList Crossings = {",
        u"\t\t\t{1; 2; 3}",
        u"\t\t};",
        u"\thandler:",
        u"\t\tEventHandler TALKED(again) { Say(\"}\"); }",
        u"\tselect (x) { case 1: return; }",
        u"",
    };
    const std::u16string_view pieces[] = {
        u"{", u"}", u"(", u")", u"[", u"]", u"\n", u"\n", u"\t", u"EventHandler X(t)\n", u"EventHandler TALKED(t)",
        u"handler:\n", u"parameter:\n", u"int n = 1;\n", u"TelPosList L = {\n", u"\"str{\"", u"\"", u"/*",
        u"*/", u"// }\n", u"x", u" ", u";", u":", u"\\",
    };
    struct Stretch {
        const char* name;
        std::u16string header;
        std::u16string footer;
    };
    const Stretch stretches[] = {
        {"no class", u"", u""},
        {"one class", u"class big : citizen\n{\n", u"}\n"},
        {"one class after a short one", u"class small\n{\n}\nclass big\n{\n", u"}"},
        {"one class before a short one", u"class big\n{\n", u"}\nclass small\n{\n}"},
    };
    for (const Stretch& stretch : stretches) {
        std::u16string start = stretch.header;
        for (int i = 0; i < 3000; ++i)
            start += std::u16string(body[std::size_t(i) % std::size(body)]) + u"\n";
        start += stretch.footer;
        for (unsigned seed = 1; seed <= 2; ++seed) {
            std::mt19937 random(seed);
            EditedScript script(start);
            auto pick = [&](int n) { return int(random() % unsigned(std::max(n, 1))); };
            auto pointAt = [&](int line) {
                const auto& text = script.lines()[std::size_t(line)];
                return TextPoint{line, pick(int(text.size()) + 1)};
            };
            for (int step = 0; step < 120; ++step) {
                const int lines = int(script.lines().size());
                // Now and then at the text's very end or start, where reading reaches or begins.
                const int line = step % 13 == 0 ? lines - 1 : step % 17 == 0 ? 0 : pick(lines);
                TextPoint from = pointAt(line);
                TextPoint to = pointAt(std::min(from.line + (step % 20 == 0 ? pick(300) : pick(2)), lines - 1));
                if (to < from)
                    std::swap(from, to);
                std::u16string text;
                for (int n = pick(3); n > 0; --n)
                    text += pieces[std::size_t(pick(int(std::size(pieces))))];
                // A brace typed and taken back: every line below reads otherwise, then as before.
                if (step % 9 == 4) {
                    script.type(from, u"{");
                    script.expectAsFresh(std::string(stretch.name) + ", a brace at step " + std::to_string(step),
                                         false);
                    script.replace(from, {from.line, from.column + 1}, u"");
                } else {
                    script.replace(from, to, text);
                }
                script.expectAsFresh(std::string(stretch.name) + ", seed " + std::to_string(seed) + ", step "
                                         + std::to_string(step),
                                     false);
                if (testing::Test::HasFatalFailure())
                    return;
            }
        }
    }
}

// A comment that spans a checkpoint loses its "*/" and runs on into the
// next comment: the reading meets the old one where the old one stood in
// that next comment, which must not pass for the first.
TEST(StructureEdits, ACommentThatLosesItsEndRunsOnAsAFreshReadingSays)
{
    std::u16string text;
    for (int i = 0; i < 400; ++i)
        text += i == 100 ? u"/* a note\n" : i == 200 ? u"*/\n" : i == 202 ? u"/* another\n" : u"\tx = 1;\n";
    for (const bool inClass : {false, true}) {
        EditedScript script(inClass ? u"class big\n{\n" + text + u"}" : text);
        const int closing = inClass ? 202 : 200;
        script.replace({closing, 0}, {closing, 1}, u"@");
        script.expectAsFresh(inClass ? "in a class" : "without a class", false);
        script.replace({closing, 0}, {closing, 1}, u"*");
        script.expectAsFresh(inClass ? "closed again in a class" : "closed again", false);
    }
}
