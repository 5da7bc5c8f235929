// What the author does in the view reaches the buffer's structure and check:
// after each edit they answer as a fresh reading of the text would, and the
// change they announce covers the edited line.
#include "support/editor_fixture.h"
#include "support/structure_dump.h"

#include "platform/standard_ids.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <functional>

namespace {

const QString kScript = QStringLiteral("class ferryman : citizen\n"
                                       "{\n"
                                       "handler:\n"
                                       "\tEventHandler TALKED(talker)\n"
                                       "\t{\n"
                                       "\t\tGiveItem(talker, @ferry_token, 1);\n"
                                       "\t}\n"
                                       "}\n"
                                       "class warden : citizen\n"
                                       "{\n"
                                       "}");

const GameNameSets kNames{{u"@lantern"}, {u"@warden"}, {}};

class StructureFollowing : public EditorFixture {
protected:
    int at(int line, int column) { return buffer().lineStart(line) + column; }

    std::vector<std::u16string> lines()
    {
        std::vector<std::u16string> lines;
        for (int i = 0; i < buffer().lineCount(); ++i)
            lines.push_back(buffer().lineText(i));
        return lines;
    }

    void expectAsFresh(const std::string& what)
    {
        const std::vector<std::u16string> text = lines();
        const ScriptStructure fresh = ScriptStructure::read(joinLines(text));
        EXPECT_EQ(describeAll(buffer().structure(), text), describeAll(fresh, text)) << what;
        const ScriptCheck freshCheck = ScriptCheck::run(fresh, kNames);
        EXPECT_EQ(describeProblems(buffer().check().problems(buffer().structure(), 0, buffer().lineCount() - 1)),
                  describeProblems(freshCheck.problems(fresh, 0, fresh.lineCount() - 1)))
            << what;
    }
};

} // namespace

TEST_F(StructureFollowing, TypingDeletingPastingAndUndoInTheView)
{
    setText(kScript);
    buffer().setCheckNames(kNames);
    expectAsFresh("the text set");
    ASSERT_EQ(buffer().structure().classes().size(), 2u);

    struct Step {
        const char* name;
        std::function<int()> edit; // returns the line it edited
        std::function<bool()> shows;
    };
    const auto& classes = [this] { return buffer().structure().classes(); };
    const Step steps[] = {
        {"typing into a class name",
         [&] {
             caretAt(at(0, 14));
             QTest::keyClicks(&view(), QStringLiteral("_on"));
             return 0;
         },
         [&] { return classes().front().name == u"ferryman_on"; }},
        {"deleting the handler's closing brace",
         [&] {
             caretAt(at(6, 2));
             QTest::keyClick(&view(), Qt::Key_Backspace);
             return 6;
         },
         [&] { return classes().front().handlers.front().lastLine != 6; }},
        {"undo of the deletion",
         [&] {
             runCommand(view(), ids::ID_EDIT_UNDO);
             return 6;
         },
         [&] { return classes().front().handlers.front().lastLine == 6; }},
        {"Enter in the handler, indented by the aid",
         [&] {
             caretAt(at(6, 0) - 1); // the end of the call
             QTest::keyClick(&view(), Qt::Key_Return);
             return 5;
         },
         [&] { return buffer().lineText(6) == u"\t\t"; }},
        {"the new line emptied",
         [&] {
             QTest::keyClick(&view(), Qt::Key_Backspace);
             QTest::keyClick(&view(), Qt::Key_Backspace);
             return 6;
         },
         [&] { return buffer().lineText(6).empty() && buffer().lineCount() == 12; }},
        {"a class pasted between the two",
         [&] {
             QApplication::clipboard()->setText(QStringLiteral("class pasted : warden\n{\n}\n"));
             caretAt(at(9, 0));
             runCommand(view(), ids::ID_EDIT_PASTE);
             return 9;
         },
         [&] { return classes().size() == 3 && classes()[1].name == u"pasted"; }},
        {"undo of the paste",
         [&] {
             runCommand(view(), ids::ID_EDIT_UNDO);
             return 9;
         },
         [&] { return classes().size() == 2; }},
        {"an unknown name typed",
         [&] {
             caretAt(at(5, 19));
             QTest::keyClicks(&view(), QStringLiteral("@lamp, "));
             return 5;
         },
         [&] { return buffer().check().count(buffer().structure()) == 2; }}, // @lamp and @ferry_token
        {"a comment opened at the top",
         [&] {
             caretAt(0);
             QTest::keyClicks(&view(), QStringLiteral("/*"));
             return 0;
         },
         [&] { return classes().empty(); }},
    };
    for (const Step& step : steps) {
        QSignalSpy changes(&buffer(), &ScriptBuffer::structureChanged);
        const int line = step.edit();
        expectAsFresh(step.name);
        EXPECT_TRUE(step.shows()) << step.name;
        ASSERT_FALSE(changes.isEmpty()) << step.name;
        const auto change = changes.last().at(0).value<ScriptStructure::Change>();
        EXPECT_LE(change.firstLine, line) << step.name;
        EXPECT_GE(change.lastLine, line) << step.name;
    }
}
