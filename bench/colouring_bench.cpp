// Colouring: the cost of a keystroke's recolouring deep in a long script,
// the timer pass over a screenful, and typing into a coloured line, short
// or very long.
#include "bench_support.h"
#include "paint_wait.h"
#include "regex_highlighter.h"
#include "support/script_text.h"

#include "platform/colour.h"
#include "document/precise_document_layout.h"
#include "document/script_buffer.h"
#include "editor/colorizer.h"
#include "editor/colour_table.h"
#include "editor/rich_editor_view.h"
#include "platform/control_text.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>

namespace {

using Clock = BenchClock;

// A shown editor view with a profile of its own.
struct ViewHost {
    QTemporaryDir dir;
    Profile profile{dir.filePath(QStringLiteral("tollivar.ini"))};
    ScriptedPrompts prompts;
    ScriptBuffer buffer;
    CRichEditorView view{buffer, profile, prompts};

    explicit ViewHost(const QString& text, QSize size = QSize(800, 600))
    {
        view.colorizeTimer().stop();
        view.resize(size);
        view.show();
        (void)QTest::qWaitForWindowExposed(&view);
        view.setPlainText(text);
        view.setColorizing(true);
    }

    void caretTo(int line, int column)
    {
        QTextCursor cursor(view.document()->findBlockByNumber(line));
        cursor.setPosition(cursor.position() + column);
        view.setTextCursor(cursor);
        view.ensureCursorVisible();
    }
};

void reportRatio(benchmark::State& state, double ours, double baseline, const char* oursName, const char* baselineName)
{
    const double n = double(state.iterations());
    state.counters[oursName] = benchmark::Counter(ours / n * 1e6);
    state.counters[baselineName] = benchmark::Counter(baseline / n * 1e6);
    state.counters["ratio"] = benchmark::Counter(ours / baseline);
}

// A keystroke's recolouring (the block-comment state, then the line) on the
// last line of a 100,000-line script against the same on line 10.
void KeystrokeRecolourDeepVsShallow(benchmark::State& state)
{
    ViewHost host(makeScript(100000, false));
    CRichEditorView& view = host.view;
    // The two lines compared hold the same text.
    const QString sample = QStringLiteral("\t\t\tif (talker.level > 10 && talker.occupation == 3) { // veterans only");
    for (int line : {9, 99999}) {
        QTextCursor cursor(view.document()->findBlockByNumber(line));
        cursor.select(QTextCursor::BlockUnderCursor);
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(sample);
    }
    double deep = 0, shallow = 0;
    auto recolour = [&](int line, double& total) {
        host.caretTo(line, 0);
        view.SetRangeColor(kBlack, kWhite, view.LineIndex(line), view.LineIndex(line) + 1);
        const auto start = Clock::now();
        view.colorizeCaretLine();
        const double t = secondsSince(start);
        total += t;
        return t;
    };
    for (auto _ : state) {
        state.SetIterationTime(recolour(99999, deep));
        recolour(9, shallow);
    }
    reportRatio(state, deep, shallow, "line100000_us", "line10_us");
}
BENCHMARK(KeystrokeRecolourDeepVsShallow)->UseManualTime()->Iterations(2000);

// Sizes an editor so that exactly `lines` lines are on screen.
void fitLines(QPlainTextEdit& edit, int lines, const std::function<int()>& visible)
{
    int height = edit.fontMetrics().lineSpacing() * lines;
    edit.resize(800, height);
    for (int guard = 0; guard < 400 && visible() != lines; ++guard) {
        height += visible() < lines ? 1 : -1;
        edit.resize(800, height);
        QCoreApplication::processEvents();
    }
}

// The timer pass over the 60 lines of a full screen against a rule-per-
// pattern QSyntaxHighlighter highlighting the same 60 lines; colouring work
// only, both starting from uncoloured lines.
void TimerPassVsRegexHighlighter(benchmark::State& state)
{
    const QString script = makeScript(2000, true);
    ViewHost host(script);
    CRichEditorView& view = host.view;
    fitLines(view, 60, [&] { return view.LastVisibleLine() - view.FirstVisibleLine() + 1; });
    if (view.LastVisibleLine() - view.FirstVisibleLine() + 1 != 60) {
        state.SkipWithError("could not show exactly 60 lines");
        return;
    }

    QPlainTextEdit bare;
    bare.resize(view.size());
    bare.show();
    (void)QTest::qWaitForWindowExposed(&bare);
    bare.setPlainText(script.section(u'\n', 0, 59));
    RegexHighlighter highlighter(bare.document());

    double ours = 0, baseline = 0;
    for (auto _ : state) {
        // Uncoloured lines that are on screen have been laid out and painted
        // by the time a tick comes: the same on both sides.
        view.SetRangeColor(kBlack, kWhite, 0, -1);
        view.recolourScreen();
        view.viewport()->repaint();
        auto start = Clock::now();
        view.OnTimer();
        const double t = secondsSince(start);
        ours += t;
        state.SetIterationTime(t);

        QTextDocument* doc = bare.document();
        for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next())
            b.layout()->clearFormats();
        doc->markContentsDirty(0, doc->characterCount());
        bare.viewport()->repaint();
        start = Clock::now();
        highlighter.rehighlight();
        baseline += secondsSince(start);
    }
    reportRatio(state, ours, baseline, "timer_pass_us", "regex_highlighter_us");
}
BENCHMARK(TimerPassVsRegexHighlighter)->UseManualTime()->Iterations(300);

// A character typed into the middle of a coloured line of a 100,000-line
// script, colouring on, against the same keystroke in a bare QPlainTextEdit;
// both shown, both timed from the key event to the end of the first paint.
void TypingIntoColouredLineVsBareEditor(benchmark::State& state)
{
    const QString script = makeScript(100000, true);
    ViewHost host(script);
    host.caretTo(50000, 4);
    host.view.OnTimer();
    PaintWait viewPaints(host.view.viewport());

    // The bare widget, and one more with the view's colours on the lines
    // around the caret as its own layout formats, which they stay as: what
    // Qt spends on laying out and drawing the colours, with none of our code.
    QPlainTextEdit bare, bareColoured;
    for (QPlainTextEdit* edit : {&bare, &bareColoured}) {
        edit->resize(host.view.size());
        edit->show();
        (void)QTest::qWaitForWindowExposed(edit);
        edit->setPlainText(script);
        QTextCursor cursor(edit->document()->findBlockByNumber(50000));
        cursor.setPosition(cursor.position() + 4);
        edit->setTextCursor(cursor);
        edit->ensureCursorVisible();
    }
    for (int line = 49900; line <= 50100; ++line) {
        const QTextBlock from = host.view.document()->findBlockByNumber(line);
        const QTextBlock to = bareColoured.document()->findBlockByNumber(line);
        to.layout()->setFormats(from.layout()->formats());
        bareColoured.document()->markContentsDirty(to.position(), to.length());
    }
    PaintWait barePaints(bare.viewport()), colouredPaints(bareColoured.viewport());
    QCoreApplication::processEvents();

    // Each timed character is taken back, so the line keeps its length: a
    // line that keeps growing wider than any other makes a non-wrapping
    // editor repaint its whole viewport for the new width.
    double ours = 0, baseline = 0, coloured = 0;
    for (auto _ : state) {
        const double t = typeAndTakeBack(&host.view, viewPaints, 'a');
        ours += t;
        state.SetIterationTime(t);
        baseline += typeAndTakeBack(&bare, barePaints, 'a');
        coloured += typeAndTakeBack(&bareColoured, colouredPaints, 'a');
    }
    reportRatio(state, ours, baseline, "editor_us", "bare_qplaintextedit_us");
    const double n = double(state.iterations());
    state.counters["bare_with_colours_us"] = coloured / n * 1e6;
    // Qt's own cost of the colours, against the same goal.
    state.counters["bare_colours_ratio"] = coloured / baseline;
    state.counters["vs_bare_with_colours"] = ours / coloured;
}
BENCHMARK(TypingIntoColouredLineVsBareEditor)->UseManualTime()->Iterations(300);

// The caret inside a word near the middle of line `line` of a view or a
// bare editor.
void caretIntoMiddleWord(QPlainTextEdit& edit, int line)
{
    const QTextBlock block = edit.document()->findBlockByNumber(line);
    const int column = int(block.text().indexOf(QStringLiteral("talker"), block.length() / 2)) + 3;
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + column);
    edit.setTextCursor(cursor);
    edit.ensureCursorVisible();
}

// What Qt itself spends on a line of the view: laying it out again and
// painting the viewport, once with the line's colours as they are and once
// with the same line uncoloured. The colours stay as they were.
struct QtLineCost {
    double coloured = 0;
    double plain = 0;
};

QtLineCost qtLayoutAndPaint(CRichEditorView& view, int line)
{
    QTextBlock block = view.document()->findBlockByNumber(line);
    const auto formats = block.layout()->formats();
    QtLineCost cost;
    auto layOutAndPaint = [&] {
        const auto start = Clock::now();
        view.document()->markContentsDirty(block.position(), block.length());
        view.viewport()->repaint();
        return secondsSince(start);
    };
    // As the view's colour layer does, so that the line is laid out once.
    auto* precise = qobject_cast<PreciseDocumentLayout*>(view.document()->documentLayout());
    precise->keepRectBeforeFormats(block);
    block.layout()->clearFormats();
    cost.plain = layOutAndPaint();
    precise->keepRectBeforeFormats(block);
    block.layout()->setFormats(formats);
    cost.coloured = layOutAndPaint();
    return cost;
}

// With `goal` the ratio the figure should reach: while qt_ratio alone is
// above it, Qt's handling of the line's colours keeps the figure from it.
void reportQtShare(benchmark::State& state, CRichEditorView& view, int line, double goal)
{
    state.counters["goal"] = goal;
    const QtLineCost cost = qtLayoutAndPaint(view, line);
    state.counters["qt_coloured_line_us"] = cost.coloured * 1e6;
    state.counters["qt_plain_line_us"] = cost.plain * 1e6;
    // The ratio Qt's layout and paint of the coloured line alone come to.
    state.counters["qt_ratio"] = cost.coloured / cost.plain;
    state.counters["formats"] = double(view.document()->findBlockByNumber(line).layout()->formats().size());
}

int tokensOf(const QString& line)
{
    return int(CSyntaxColorizer().ColourLine(qtext::toStd(line), false).spans.size());
}

// A character typed into a word in the middle of one line of about 60,000
// tokens, in a script of a few short lines around it: the view colouring
// against the same view not colouring, both timed from the key to the paint.
void KeystrokeInLongLineColouringOnVsOff(benchmark::State& state)
{
    const QString line = makeLongLine(167500);
    const QString script = makeScript(20, false) + u'\n' + line + u'\n' + makeScript(20, false);
    ViewHost on(script), off(script);
    off.view.setColorizing(false);
    for (ViewHost* host : {&on, &off}) {
        caretIntoMiddleWord(host->view, 20);
        host->view.recolourScreen();
        host->view.OnTimer();
    }
    if (on.view.colourAt(on.view.LineIndex(20) + 1).foreground != coloursOf(TokenClass::Keyword).foreground) {
        state.SkipWithError("the long line was not coloured");
        return;
    }
    PaintWait onPaints(on.view.viewport()), offPaints(off.view.viewport());
    QCoreApplication::processEvents();

    double ours = 0, baseline = 0;
    for (auto _ : state) {
        const double t = typeAndTakeBack(&on.view, onPaints, 'a');
        ours += t;
        state.SetIterationTime(t);
        baseline += typeAndTakeBack(&off.view, offPaints, 'a');
    }
    reportRatio(state, ours, baseline, "colouring_on_us", "colouring_off_us");
    state.counters["tokens"] = tokensOf(line);
    reportQtShare(state, on.view, 20, 1.5);
}
BENCHMARK(KeystrokeInLongLineColouringOnVsOff)->UseManualTime()->Iterations(40);

// The caret at the end of line `line` of a view or a bare editor.
void caretToLineEnd(QPlainTextEdit& edit, int line)
{
    const QTextBlock block = edit.document()->findBlockByNumber(line);
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock);
    edit.setTextCursor(cursor);
    edit.ensureCursorVisible();
}

enum class LinePlace { Middle, End };

// A character typed into a coloured line of 5 million characters, in a word
// near its middle or at its end, against the same keystroke in a bare
// QPlainTextEdit holding the same line in the same font, wrapping as it
// comes and not wrapping, as the editor does not; key to paint.
void KeystrokeInFiveMillionCharacterLineVsBareEditor(benchmark::State& state)
{
    const auto place = LinePlace(state.range(0));
    auto caretTo = [place](QPlainTextEdit& edit) {
        if (place == LinePlace::Middle)
            caretIntoMiddleWord(edit, 0);
        else
            caretToLineEnd(edit, 0);
    };
    const QString line = makeLongLine(5000000);
    ViewHost host(line);
    caretTo(host.view);
    host.view.recolourScreen();
    host.view.OnTimer();
    QCoreApplication::processEvents();
    const int caret = host.view.textCursor().position();
    bool colouredNear = false;
    for (int at = std::max(0, caret - 200); at < caret && !colouredNear; ++at)
        colouredNear = host.view.colourAt(at).foreground != kBlack;
    if (!colouredNear) {
        state.SkipWithError("the long line was not coloured at the caret");
        return;
    }

    // The bare widget as it comes wraps the line, so a keystroke lays out and
    // paints only the rows on screen; the editor never wraps, so the same
    // widget without wrapping is measured beside it: that is the goal's.
    QPlainTextEdit bare, bareUnwrapped;
    bareUnwrapped.setLineWrapMode(QPlainTextEdit::NoWrap);
    for (QPlainTextEdit* edit : {&bare, &bareUnwrapped}) {
        edit->setFont(host.view.font());
        edit->resize(host.view.size());
        edit->show();
        (void)QTest::qWaitForWindowExposed(edit);
        edit->setPlainText(line);
        caretTo(*edit);
    }
    PaintWait viewPaints(host.view.viewport()), barePaints(bare.viewport()), unwrappedPaints(bareUnwrapped.viewport());
    // Each keystroke alone: on a line this long a caret's blink, or what one
    // widget left to do after its paint, costs as much as a keystroke and
    // would land in another's time.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    auto alone = [](QWidget* edit, PaintWait& paints) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return typeAndTakeBack(edit, paints, 'a');
    };

    double ours = 0, baseline = 0, unwrapped = 0;
    for (auto _ : state) {
        const double t = alone(&host.view, viewPaints);
        ours += t;
        state.SetIterationTime(t);
        baseline += alone(&bare, barePaints);
        unwrapped += alone(&bareUnwrapped, unwrappedPaints);
    }
    QApplication::setCursorFlashTime(flashTime);
    if (host.view.document()->toRawText() != bare.document()->toRawText())
        state.SkipWithError("the two editors hold different texts");
    if (!host.view.viewport()->rect().intersects(host.view.cursorRect()))
        state.SkipWithError("the caret is out of view");
    reportRatio(state, ours, baseline, "editor_us", "bare_qplaintextedit_us");
    state.counters["bare_unwrapped_us"] = unwrapped / double(state.iterations()) * 1e6;
    state.counters["unwrapped_ratio"] = ours / unwrapped;
    state.counters["meets_goal"] = ours / unwrapped <= 1.2;
    reportQtShare(state, host.view, 0, 1.2);
}
BENCHMARK(KeystrokeInFiveMillionCharacterLineVsBareEditor)
    ->ArgName("middle0_end1")
    ->Arg(int(LinePlace::Middle))
    ->Arg(int(LinePlace::End))
    ->UseManualTime()
    ->Iterations(4);

} // namespace
