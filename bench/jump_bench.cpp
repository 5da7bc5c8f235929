// A keyboard jump in a coloured 100,000-line script to lines not shown yet:
// Ctrl+End, Go To Line and Page Down. Each try starts as a script just
// opened does, no line laid out or coloured but the screen shown, and is
// timed from the key to the end of the first paint after it, against the
// same jump in the same editor with colouring off. That paint must show
// every line on screen in its colours, in every try.
//
// Beside it, what Qt itself spends on colours: the same jump in a bare
// QPlainTextEdit whose lines carry the same colours as formats from the
// start, against the bare widget without them.
#include "bench_support.h"
#include "support/script_text.h"
#include "support/shown_colours.h"

#include "platform/colour.h"
#include "document/script_buffer.h"
#include "editor/colour_table.h"
#include "editor/rich_editor_view.h"
#include "platform/control_text.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <benchmark/benchmark.h>

namespace {

using Clock = BenchClock;

constexpr double kGoalRatio = 1.3;

enum class Jump { CtrlEnd, GoToLine, PageDown };

// Knows when its last paint ended.
template <typename Edit>
class Timed : public Edit {
public:
    using Edit::Edit;
    int paints = 0;
    Clock::time_point paintEnd;
    std::function<void()> afterPaint;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        Edit::paintEvent(e);
        paintEnd = Clock::now();
        ++paints;
        if (afterPaint)
            afterPaint();
    }
};

template <typename Edit>
void paint(Timed<Edit>& edit)
{
    const int before = edit.paints;
    edit.viewport()->update();
    while (edit.paints == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

template <typename Edit>
double untilPainted(Timed<Edit>& edit, int before, Clock::time_point start)
{
    while (edit.paints == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return std::chrono::duration<double>(edit.paintEnd - start).count();
}

// Puts `edit` at `line` with no line laid out but those on screen.
template <typename Edit>
void layOutAfresh(Timed<Edit>& edit, int line)
{
    QTextDocument* document = edit.document();
    edit.setTextCursor(QTextCursor(document->findBlockByNumber(line)));
    edit.verticalScrollBar()->setValue(line);
    document->markContentsDirty(0, document->characterCount());
    paint(edit);
}

struct JumpHost {
    QTemporaryDir dir;
    Profile profile{dir.filePath(QStringLiteral("tollivar.ini"))};
    ScriptedPrompts prompts;
    ScriptBuffer buffer; // outlives the view
    Timed<CRichEditorView> view{buffer, profile, prompts};
    int uncoloured = 0;

    JumpHost(const QString& text, bool colouring)
    {
        view.colorizeTimer().stop();
        view.resize(800, 600);
        view.show();
        (void)QTest::qWaitForWindowExposed(&view);
        view.setPlainText(text);
        view.setColorizing(colouring);
        if (colouring)
            view.afterPaint = [this] { uncoloured = uncolouredLinesShown(view); };
    }

    // As a script just opened at `line`: no line laid out or coloured but
    // those on screen.
    void freshAt(int line)
    {
        view.SetRangeColor(kBlack, kWhite, 0, -1);
        view.recolourScreen();
        layOutAfresh(view, line);
        view.OnTimer();
        paint(view);
    }

    double jump(Jump kind, int target)
    {
        // Only what colours the lines as they are shown may help.
        const QSignalBlocker noPass(&view.settleTimer());
        const int before = view.paints;
        const auto start = Clock::now();
        switch (kind) {
        case Jump::CtrlEnd:
            QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
            break;
        case Jump::GoToLine:
            prompts.lineAnswers.push_back(target + 1);
            view.GoToLine();
            break;
        case Jump::PageDown:
            QTest::keyClick(&view, Qt::Key_PageDown);
            break;
        }
        return untilPainted(view, before, start);
    }
};

struct BareHost {
    Timed<QPlainTextEdit> edit;

    BareHost(const QString& text, const QFont& font, bool coloured)
    {
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        edit.setFont(font);
        edit.resize(800, 600);
        edit.show();
        (void)QTest::qWaitForWindowExposed(&edit);
        edit.setPlainText(text);
        if (coloured)
            colourEveryLine();
    }

    // The colours the editor gives each line, as formats that stay.
    void colourEveryLine()
    {
        const CSyntaxColorizer colorizer;
        bool inComment = false;
        QTextDocument* document = edit.document();
        for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
            const std::u16string text = qtext::toStd(block.text());
            const LineColouring colouring = colorizer.ColourLine(text, inComment);
            inComment = colouring.endsInComment;
            QList<QTextLayout::FormatRange> formats;
            for (const ColouredSpan& span : colouring.spans) {
                const ClassColours colours = coloursOf(span.tokenClass);
                const int end = std::min(span.end, int(text.size()));
                if (end <= span.start || (colours.foreground == kBlack && colours.background == kWhite))
                    continue;
                QTextCharFormat format;
                format.setForeground(QColor(int(redOf(colours.foreground)), int(greenOf(colours.foreground)),
                                            int(blueOf(colours.foreground))));
                if (colours.background != kWhite)
                    format.setBackground(QColor(int(redOf(colours.background)), int(greenOf(colours.background)),
                                                int(blueOf(colours.background))));
                formats.append({span.start, end - span.start, format});
            }
            block.layout()->setFormats(formats);
        }
        document->markContentsDirty(0, document->characterCount());
    }

    // The same moves as the editor's.
    double jump(Jump kind, int target)
    {
        const int before = edit.paints;
        const auto start = Clock::now();
        switch (kind) {
        case Jump::CtrlEnd:
            QTest::keyClick(&edit, Qt::Key_End, Qt::ControlModifier);
            break;
        case Jump::GoToLine: {
            const QTextBlock block = edit.document()->findBlockByNumber(target);
            edit.setTextCursor(QTextCursor(block));
            const qreal lineHeight = edit.document()->documentLayout()->blockBoundingRect(block).height();
            const int rows = lineHeight > 0 ? int(edit.viewport()->height() / lineHeight) : 0;
            edit.verticalScrollBar()->setValue(std::max(0, target - rows / 3));
            break;
        }
        case Jump::PageDown:
            QTest::keyClick(&edit, Qt::Key_PageDown);
            break;
        }
        return untilPainted(edit, before, start);
    }
};

void JumpInColouredScriptVsColouringOff(benchmark::State& state)
{
    const auto kind = Jump(state.range(0));
    const QString script = makeScript(100000, true);
    JumpHost ours(script, true), off(script, false);
    BareHost bareColoured(script, ours.view.font(), true), bare(script, ours.view.font(), false);
    double oursTime = 0, offTime = 0, qtColoured = 0, qtPlain = 0;
    int tries = 0, triesWithUncoloured = 0, uncolouredLines = 0;
    for (auto _ : state) {
        // Every try jumps from and to another place.
        const int from = 500 + (tries * 977) % 90000;
        const int to = (from + 40000) % 99000;
        ++tries;
        for (JumpHost* host : {&ours, &off})
            host->freshAt(from);
        const double t = ours.jump(kind, to);
        oursTime += t;
        state.SetIterationTime(t);
        offTime += off.jump(kind, to);
        if (ours.view.FirstVisibleLine() != off.view.FirstVisibleLine()) {
            state.SkipWithError("the two editors jumped to different lines");
            return;
        }
        if (ours.uncoloured > 0)
            ++triesWithUncoloured;
        uncolouredLines += ours.uncoloured;

        for (BareHost* host : {&bareColoured, &bare})
            layOutAfresh(host->edit, from);
        qtColoured += bareColoured.jump(kind, to);
        qtPlain += bare.jump(kind, to);
    }
    state.counters["tries"] = tries;
    state.counters["tries_with_uncoloured"] = triesWithUncoloured; // goal 0
    state.counters["uncoloured_lines"] = uncolouredLines;
    state.counters["jump_us"] = oursTime / tries * 1e6;
    state.counters["colouring_off_us"] = offTime / tries * 1e6;
    state.counters["ratio"] = oursTime / offTime;
    state.counters["goal_ratio"] = kGoalRatio;
    state.counters["meets_goal"] = triesWithUncoloured == 0 && oursTime / offTime <= kGoalRatio;
    // Qt's own cost of the colours, against the same goal.
    state.counters["qt_coloured_us"] = qtColoured / tries * 1e6;
    state.counters["qt_plain_us"] = qtPlain / tries * 1e6;
    state.counters["qt_ratio"] = qtColoured / qtPlain;
}
BENCHMARK(JumpInColouredScriptVsColouringOff)
    ->ArgName("ctrl_end0_goto1_pgdn2")
    ->Arg(int(Jump::CtrlEnd))
    ->Arg(int(Jump::GoToLine))
    ->Arg(int(Jump::PageDown))
    ->UseManualTime()
    ->Iterations(100);

} // namespace
