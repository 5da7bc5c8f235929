// The buffer's structure and check of a large loaded text: read beside the
// window while the parts go in, taken whole once the text is, and kept true
// through edits made before that reading is in.
#include "support/script_text.h"
#include "support/structure_dump.h"

#include "document/script_buffer.h"
#include "platform/control_text.h"

#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Large enough to go in by parts, with classes defined twice: the check has
// something to tell.
const QString& largeText()
{
    static const QString text = scriptText(600'000);
    return text;
}

// Names the lists hold, and not the script's "@small_potion".
GameNameSets someNames()
{
    return {{u"@ferry_token"}, {u"@guard"}, {u"\"guard_warrior001.htm\""}};
}

class BufferStructure : public ::testing::Test {
protected:
    void SetUp() override { m_buffer.setStepSize({.loadUnits = 64 * 1024}); }

    void load(const QString& text)
    {
        const QString controlText = qtext::toControlText(text);
        m_buffer.setLoadedText({controlText, qtext::lineCount(controlText)});
    }

    // Until the text is all in and its structure too.
    void waitForStructure()
    {
        if (m_buffer.isLoading()) {
            QSignalSpy ended(&m_buffer, &ScriptBuffer::partsEnded);
            ASSERT_TRUE(ended.wait(60000));
        }
        if (m_buffer.isReadingStructure()) {
            QSignalSpy in(&m_buffer, &ScriptBuffer::structureChanged);
            ASSERT_TRUE(in.wait(60000));
        }
        ASSERT_FALSE(m_buffer.isReadingStructure());
    }

    std::vector<std::u16string> lines() const
    {
        std::vector<std::u16string> lines;
        for (int i = 0; i < m_buffer.lineCount(); ++i)
            lines.push_back(m_buffer.lineText(i));
        return lines;
    }

    // The buffer's structure and problems against a fresh reading of its text.
    void expectAsFresh(const GameNameSets& names, const std::string& what)
    {
        const std::vector<std::u16string> text = lines();
        const ScriptStructure fresh = ScriptStructure::read(joinLines(text));
        ASSERT_EQ(describeAll(m_buffer.structure(), text), describeAll(fresh, text)) << what;
        const ScriptCheck freshCheck = ScriptCheck::run(fresh, names);
        const std::string problems = describeProblems(freshCheck.problems(fresh, 0, fresh.lineCount() - 1));
        const auto& check = m_buffer.check();
        EXPECT_EQ(describeProblems(check.problems(m_buffer.structure(), 0, m_buffer.lineCount() - 1)), problems)
            << what;
        EXPECT_FALSE(problems.empty()) << "the text holds problems to tell";
        if (!names.items.empty()) {
            EXPECT_NE(problems.find("@small_potion"), std::string::npos) << "unknown names are told";
        }
    }

    // Text [from, to) of the buffer becomes `text`, as one edit.
    void replace(int from, int to, const QString& text)
    {
        QTextCursor cursor(m_buffer.textDocument());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }

    ScriptBuffer m_buffer;
};

} // namespace

TEST_F(BufferStructure, ALoadByPartsEndsWithTheWholeStructureAnnouncedOverEveryLine)
{
    m_buffer.setCheckNames(someNames());
    QSignalSpy changes(&m_buffer, &ScriptBuffer::structureChanged);
    load(largeText());
    ASSERT_TRUE(m_buffer.isLoading()) << "the text goes in by parts";
    EXPECT_TRUE(m_buffer.structure().classes().empty()) << "the text before is gone at once";
    waitForStructure();
    expectAsFresh(someNames(), "after the load");

    const auto last = changes.takeLast().at(0).value<ScriptStructure::Change>();
    EXPECT_EQ(last.firstLine, 0);
    EXPECT_EQ(last.newLineCount, m_buffer.lineCount());
    EXPECT_EQ(last.lastLine, m_buffer.lineCount() - 1);
}

// The text taken in at once, as a save or a jump to a late line does, then
// edited before the reading beside the window can have come in: the edits
// before, inside and after one another's lines, and names given meanwhile.
TEST_F(BufferStructure, EditsMadeBeforeTheReadingIsInAreReadOnTopOfIt)
{
    load(largeText());
    m_buffer.completeLoad();
    ASSERT_TRUE(m_buffer.isReadingStructure()) << "no event has run to take the reading";
    const int middle = m_buffer.lineStart(m_buffer.lineCount() / 2);
    replace(middle, middle, QStringLiteral("class pasted : citizen\n{\n\tEventHandler TALKED(t)\n\t{\n"));
    replace(10, 11, QString());                                       // a character near the top
    replace(middle + 5, middle + 40, QStringLiteral("}\n}\nclass x\n")); // into the paste and past it
    const int nearEnd = m_buffer.lineStart(m_buffer.lineCount() - 3);
    replace(nearEnd, m_buffer.textLength(), QStringLiteral("{"));      // the last lines, for a brace
    m_buffer.setCheckNames(someNames());
    ASSERT_TRUE(m_buffer.isReadingStructure());

    waitForStructure();
    expectAsFresh(someNames(), "after the edits");
    // And it follows the next edits as they come.
    replace(0, 0, QStringLiteral("/*"));
    expectAsFresh(someNames(), "a comment opened at the top");
}

TEST_F(BufferStructure, ANewerTextWinsOverAReadingStillUnderWay)
{
    load(largeText());
    load(largeText().left(300'000) + QStringLiteral("\nclass last_one\n{\n}\n"));
    m_buffer.completeLoad();
    waitForStructure();
    // Readings run one after the other: the older one is in, and dropped.
    expectAsFresh({}, "the newer text");
    EXPECT_EQ(m_buffer.structure().classes().back().name, u"last_one");

    load(QStringLiteral("class small\n{\n}\n"));
    EXPECT_FALSE(m_buffer.isReadingStructure()) << "a small text is read at once";
    ASSERT_EQ(m_buffer.structure().classes().size(), 1u);
    EXPECT_EQ(m_buffer.structure().classes().front().name, u"small");
}

// Every "e" made an "E": the handlers' keyword is no keyword any more.
TEST_F(BufferStructure, AReplaceAllByPartsEndsWithTheStructureOfTheTextItLeaves)
{
    load(largeText());
    m_buffer.completeLoad();
    waitForStructure();
    ASSERT_FALSE(m_buffer.structure().classes().front().handlers.empty());

    ReplaceAllChanges job;
    job.texts = QStringLiteral("E");
    const QString text = m_buffer.textDocument()->toRawText();
    for (qsizetype at = text.indexOf(u'e'); at >= 0; at = text.indexOf(u'e', at + 1))
        job.changes.push_back({int(at), int(at) + 1, 0, 1});
    job.count = job.changes.size();
    job.leavesLineIndexes = true;
    m_buffer.setStepSize({.replaceChanges = job.count / 8});
    ASSERT_FALSE(m_buffer.replaceAll(std::move(job), QDeadlineTimer(0))) << "it goes in by parts";
    waitForStructure();
    expectAsFresh({}, "after Replace All");
    EXPECT_TRUE(m_buffer.structure().classes().front().handlers.empty());
}
