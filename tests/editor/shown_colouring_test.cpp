// Whatever moves the view, the first paint after it shows every line on
// screen in its colours, with no pass over the screen to help (neither the
// tick nor the pass once the view stands still runs here).
#include "support/shown_colours.h"

#include "document/script_buffer.h"
#include "editor/editor_ids.h"
#include "editor/rich_editor_view.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"
#include "support/run_command.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int kSignWait = 30'000; // ms; only a machine that hangs waits this long

// Counts its paints and what each showed.
class PaintedView : public CRichEditorView {
public:
    using CRichEditorView::CRichEditorView;
    int paints = 0;
    int uncolouredInLastPaint = -1;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        CRichEditorView::paintEvent(e);
        ++paints;
        uncolouredInLastPaint = uncolouredLinesShown(*this);
    }
};

// Every line holds a keyword, so a line shown uncoloured is seen.
QString script(int lines)
{
    QStringList out;
    for (int i = 0; i < lines; ++i)
        out << (i == 2500 ? QStringLiteral("\treturn far_marker; /* here */")
                          : QStringLiteral("\tif (n == %1) return \"t%1\"; // step").arg(i));
    return out.join(u'\n');
}

class ShownColouring : public ::testing::Test {
protected:
    ShownColouring()
    {
        profile.writeInt(QStringLiteral("OPTION"), QStringLiteral("Colorize"), 1);
        view = std::make_unique<PaintedView>(buffer, profile, prompts);
        view->resize(600, 400);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->colorizeTimer().stop();
        view->setPlainText(script(3000));
        view->setFocus();
        EXPECT_TRUE(nextPaint());
    }

    bool nextPaint()
    {
        const int before = view->paints;
        view->viewport()->update();
        return QTest::qWaitFor([&] { return view->paints > before; }, kSignWait);
    }
    // The first paint after whatever was done, without asking for one.
    bool firstPaintAfter(const std::function<void()>& move)
    {
        const int before = view->paints;
        move();
        return QTest::qWaitFor([&] { return view->paints > before; }, kSignWait);
    }

    QTemporaryDir dir;
    Profile profile{dir.filePath(QStringLiteral("tollivar.ini"))};
    ScriptedPrompts prompts;
    ScriptBuffer buffer; // outlives the view
    std::unique_ptr<PaintedView> view;
};

} // namespace

TEST_F(ShownColouring, TheFirstPaintAfterAnyMoveShowsEveryLineOnScreenColoured)
{
    auto key = [this](Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(view.get(), k, m); };
    auto wheel = [this](int notches) {
        const QPoint at(50, 50);
        QWheelEvent turn(at, view->viewport()->mapToGlobal(at), {}, QPoint(0, -120 * notches), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &turn);
    };
    const struct {
        const char* name;
        std::function<void()> before; // untimed, its paint awaited
        std::function<void()> move;
    } moves[] = {
        {"Ctrl+End", {}, [&] { key(Qt::Key_End, Qt::ControlModifier); }},
        {"Ctrl+Home", [&] { key(Qt::Key_End, Qt::ControlModifier); }, [&] { key(Qt::Key_Home, Qt::ControlModifier); }},
        {"Page Down", {}, [&] { key(Qt::Key_PageDown); }},
        {"Page Up", [&] { key(Qt::Key_End, Qt::ControlModifier); }, [&] { key(Qt::Key_PageUp); }},
        {"Go To Line", {}, [&] {
             prompts.lineAnswers.push_back(1800);
             runCommand(*view, ids::ID_EDIT_GOTO_LINE);
         }},
        {"Find Next to a far hit", [&] { view->setSearch(QStringLiteral("far_marker"), true); },
         [&] { runCommand(*view, ids::ID_EDIT_FIND_NEXT); }},
        // A hit of Find in Files, the record of a name: the caret put far away.
        {"the caret put far away", {}, [&] {
             view->setTextCursor(QTextCursor(view->document()->findBlockByNumber(2200)));
         }},
        {"the scroll bar", {}, [&] { view->verticalScrollBar()->setValue(1200); }},
        {"a turn of the wheel", {}, [&] { wheel(40); }},
        {"a taller window", {}, [&] { view->resize(view->width(), view->height() * 3); }},
        {"Zoom Out", {}, [&] { view->zoomText(-3); }},
        {"a smaller font", {}, [&] {
             view->ApplyFont(QFontDatabase::systemFont(QFontDatabase::FixedFont).family(), 0, 120, 0x31);
         }},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        view->resize(600, 400);
        view->resetZoom();
        view->setTextCursor(QTextCursor(view->document()));
        // Only the lines coming on screen may be coloured: no pass helps.
        view->setPlainText(script(3000));
        const QSignalBlocker noPass(&view->settleTimer());
        view->OnTimer(); // the first screen, as a load leaves it
        ASSERT_TRUE(nextPaint());
        ASSERT_EQ(view->uncolouredInLastPaint, 0) << "the first screen";
        if (m.before) {
            ASSERT_TRUE(firstPaintAfter(m.before));
        }
        const int top = view->FirstVisibleLine(), last = view->LastVisibleLine();
        ASSERT_TRUE(firstPaintAfter(m.move));
        ASSERT_TRUE(view->FirstVisibleLine() != top || view->LastVisibleLine() != last) << "the view moved";
        EXPECT_EQ(view->uncolouredInLastPaint, 0);
    }
}
