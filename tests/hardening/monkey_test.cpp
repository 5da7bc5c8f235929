// A monkey on the shown editor: random keys, clicks, names from the
// reference pane, Undo and Redo, zoom and resizes, on a large script, from
// fixed seeds. After every step the view must agree with itself; at the end
// Undo must take it all back and Redo bring it all again.
// TOLLIVAR_MONKEY_STEPS runs longer than CI does.
#include "support/editor_fixture.h"
#include "support/script_text.h"
#include "support/structure_dump.h"
#include "support/window_text.h"

#include "document/block_comment_index.h"
#include "editor/completion_popup.h"
#include "editor/game_names.h"
#include "editor/typing_aids.h"
#include "platform/control_text.h"
#include "platform/standard_ids.h"
#include "platform/text_units.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <random>

namespace {

constexpr int kScriptLines = 100'000;
constexpr int kDefaultSteps = 1500;


class FewNames : public GameNames {
public:
    const WordSet& names(GameNameKind kind) const override
    {
        return kind == GameNameKind::Item ? m_items : kind == GameNameKind::Npc ? m_npcs : m_pages;
    }
    QString details(GameNameKind, std::u16string_view name) const override { return qtext::fromStd(name); }
    bool showRecord(GameNameKind kind, std::u16string_view name) override { return names(kind).contains(name); }

    WordSet m_items{u"@ferry_token", u"@goblin_king", u"@iron_sword"};
    WordSet m_npcs{u"@ferryman", u"@gate_warden"};
    WordSet m_pages{u"\"elder001.htm\"", u"\"ferry001.htm\""};
};

struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

const Press kPresses[] = {
    {Qt::Key_Return, Qt::ShiftModifier}, {Qt::Key_Tab}, {Qt::Key_Backtab, Qt::ShiftModifier},
    {Qt::Key_Backspace}, {Qt::Key_Backspace}, {Qt::Key_Delete},
    {Qt::Key_Left}, {Qt::Key_Right}, {Qt::Key_Up}, {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Down},
    {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier},
    {Qt::Key_Home}, {Qt::Key_Home, Qt::ShiftModifier}, {Qt::Key_Home, Qt::ControlModifier},
    {Qt::Key_End}, {Qt::Key_End, Qt::ShiftModifier}, {Qt::Key_PageUp}, {Qt::Key_PageDown},
    {Qt::Key_Escape}, {Qt::Key_Space, Qt::ControlModifier},
};

// What is typed: mostly what the aids look at.
const QString kTyped = QStringLiteral("{}()[]::;\"@@ab_x1 \t/*");

const QString kInserted[] = {QStringLiteral("@ferry_token"), QStringLiteral("@gate_warden"),
                             QStringLiteral("\"elder001.htm\"")};

class Monkey : public EditorFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    std::mt19937 m_random;
    int pick(int count) { return int(m_random() % unsigned(count)); }

    void start(unsigned seed)
    {
        m_seed = seed;
        m_random.seed(seed);
        CRichEditorView& v = view();
        v.OnInitialUpdate();
        v.setNameSets(m_names.m_items, m_names.m_npcs, m_names.m_pages);
        v.setGameNames(&m_names);
        v.setColorizing(true);
        setText(largeScript(kScriptLines));
        v.setFocus();
        caretAt(0); // as after opening it
    }

    void step()
    {
        CRichEditorView& v = view();
        const int roll = pick(100);
        if (roll < 27) {
            QTest::keyClick(&v, kTyped.at(pick(int(kTyped.size()))).toLatin1());
        } else if (roll < 37) {
            QTest::keyClick(&v, Qt::Key_Return);
        } else if (roll < 62) {
            const Press& press = kPresses[pick(int(std::size(kPresses)))];
            QTest::keyClick(&v, press.key, press.modifiers);
        } else if (roll < 64) {
            // A key held: the caret walks to the edge of the view and on.
            const Qt::Key held = pick(3) ? Qt::Key_Down : Qt::Key_Up;
            for (int n = 1 + pick(60); n > 0; --n)
                QTest::keyClick(&v, held);
        } else if (roll < 66) {
            matchBracket();
        } else if (roll < 74) {
            click();
        } else if (roll < 78) {
            v.insertReferenceName(kInserted[pick(int(std::size(kInserted)))]);
        } else if (roll < 86) {
            runCommand(v, ids::ID_EDIT_UNDO);
        } else if (roll < 90) {
            runCommand(v, ids::ID_EDIT_REDO);
        } else if (roll < 93) {
            v.verticalScrollBar()->setValue(pick(v.verticalScrollBar()->maximum() + 1));
        } else if (roll < 95) {
            // Far out of view too, where the caret's place is only guessed.
            caretAt(pick(v.textLength() + 1));
        } else if (roll < 97) {
            // Small fonts too: lines lower than the caret Qt guesses for a
            // line not yet laid out.
            v.resetZoom();
            v.zoomText(pick(12) - 7);
        } else if (roll < 98) {
            v.resize(200 + pick(500), 8 + pick(500));
        } else {
            v.OnTimer();
        }
        // The highlights' refresh and the settling pass, as between keys.
        QCoreApplication::processEvents();
    }

    void click()
    {
        CRichEditorView& v = view();
        const QRect area = v.viewport()->rect();
        const QPoint at(pick(std::max(1, area.width())), pick(std::max(1, area.height())));
        static const Qt::KeyboardModifiers kModifiers[] = {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier,
                                                           Qt::ControlModifier};
        const Qt::KeyboardModifiers modifiers = kModifiers[pick(int(std::size(kModifiers)))];
        if (pick(6) == 0)
            QTest::mouseDClick(v.viewport(), Qt::LeftButton, modifiers, at);
        else
            QTest::mouseClick(v.viewport(), Qt::LeftButton, modifiers, at);
    }

    // Ctrl+] against the whole text's answer, while no popup takes the key.
    void matchBracket()
    {
        CRichEditorView& v = view();
        if (v.nameCompletion().isOpen()) {
            QTest::keyClick(&v, Qt::Key_Escape);
            return;
        }
        const QTextCursor before = v.textCursor();
        const QString text = v.document()->toRawText();
        const auto jump = typing_aids::matchingBracket(qtext::units(text), before.selectionStart(), before.selectionEnd());
        QTest::keyClick(&v, Qt::Key_BracketRight, Qt::ControlModifier);
        const QTextCursor after = v.textCursor();
        if (jump.caret) {
            EXPECT_EQ(after.position(), *jump.caret) << where();
            EXPECT_FALSE(after.hasSelection()) << where();
        } else {
            EXPECT_EQ(after.position(), before.position()) << where();
            EXPECT_EQ(after.anchor(), before.anchor()) << where();
        }
    }

    std::string where() const { return "seed " + std::to_string(m_seed) + ", step " + std::to_string(m_step); }

    // The caret inside the text; the line access agrees with the document
    // for the caret's line and one other.
    void checkCheaply()
    {
        CRichEditorView& v = view();
        const QTextCursor caret = v.textCursor();
        const int length = v.textLength();
        ASSERT_TRUE(caret.position() >= 0 && caret.position() <= length) << where();
        ASSERT_TRUE(caret.anchor() >= 0 && caret.anchor() <= length) << where();
        ASSERT_EQ(v.LineFromChar(caret.position()), caret.blockNumber()) << where();
        for (const int line : {caret.blockNumber(), pick(v.lineCount())}) {
            const QTextBlock block = v.document()->findBlockByNumber(line);
            ASSERT_EQ(v.LineIndex(line), block.position()) << where() << ", line " << line;
            ASSERT_TRUE(v.GetLineText(line) == qtext::toStd(block.text())) << where() << ", line " << line;
        }
    }

    // The whole text as the view hands it out, line by line and for saving,
    // and which lines start inside a block comment.
    void checkWholly()
    {
        CRichEditorView& v = view();
        const QString raw = v.document()->toRawText();
        std::u16string joined;
        joined.reserve(std::size_t(raw.size()) + std::size_t(v.lineCount()));
        for (int line = 0; line < v.lineCount(); ++line) {
            if (line > 0)
                joined += u"\r\n";
            joined += v.GetLineText(line);
        }
        ASSERT_TRUE(joined == qtext::toStd(windowText(v))) << where();
        ASSERT_TRUE(windowText(v) == qtext::toWindowText(raw)) << where();

        BlockCommentIndex fresh;
        fresh.rebuild(qtext::units(raw));
        for (int i = 0; i < 20; ++i) {
            const int line = pick(v.lineCount());
            ASSERT_EQ(v.IsInBlockComment(line), fresh.startsInComment(line)) << where() << ", line " << line;
        }
        // The structure followed every edit to what a fresh reading finds.
        const std::vector<std::u16string> lines = linesOf(qtext::units(raw));
        ASSERT_EQ(describeAll(v.buffer().structure(), lines), describeAll(ScriptStructure::read(qtext::units(raw)), lines))
            << where();
    }

    void run(unsigned seed)
    {
        start(seed);
        const QString first = view().document()->toRawText();
        const int steps = qEnvironmentVariableIsSet("TOLLIVAR_MONKEY_STEPS")
                              ? qEnvironmentVariableIntValue("TOLLIVAR_MONKEY_STEPS")
                              : kDefaultSteps;
        for (m_step = 0; m_step < steps; ++m_step) {
            step();
            ASSERT_NO_FATAL_FAILURE(checkCheaply());
            if (m_step % 250 == 0) {
                ASSERT_NO_FATAL_FAILURE(checkWholly());
            }
            if (HasFailure())
                return;
        }
        ASSERT_NO_FATAL_FAILURE(checkWholly());

        // Everything done can be undone, and done again.
        CRichEditorView& v = view();
        const QString last = v.document()->toRawText();
        int undone = 0;
        for (; v.document()->isUndoAvailable(); ++undone)
            runCommand(v, ids::ID_EDIT_UNDO);
        EXPECT_TRUE(v.document()->toRawText() == first) << "seed " << seed << ": undone to the start";
        EXPECT_FALSE(v.buffer().isModified()) << "seed " << seed;
        // As many steps again: what the monkey undid last stays undone.
        for (int i = 0; i < undone; ++i)
            runCommand(v, ids::ID_EDIT_REDO);
        EXPECT_TRUE(v.document()->toRawText() == last) << "seed " << seed << ": done again";
    }

    FewNames m_names;
    unsigned m_seed = 0;
    int m_step = 0;
};

} // namespace

TEST_P(Monkey, KeepsTheViewWholeAndEveryStepUndoable)
{
    run(GetParam());
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, Monkey, ::testing::Values(1u, 2u, 3u));
