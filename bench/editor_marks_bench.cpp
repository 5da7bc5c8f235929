// What the marks over the text cost. The bracket beside the caret is found
// through the index: placing the caret at a bracket on line 100,000 against
// line 10 of the same script. And a keystroke beside a bracket with the
// gutter, the caret's line and the bracket marks shown, against the same
// editor with all three off; both timed to the end of the repaints the key
// causes (the marks are rebuilt once the key is handled).
#include "bench_support.h"

#include "document/script_buffer.h"
#include "editor/rich_editor_view.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <benchmark/benchmark.h>

namespace {

QString bracketScript(int lines)
{
    QString text = QStringLiteral("class Ferry {\n");
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("\tf(v%1[%2], {b}); // (x\n").arg(i).arg(i % 7);
    return text + QStringLiteral("}\n");
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// From moving the caret to the marks drawn.
double caretTo(CRichEditorView& view, int position)
{
    QTextCursor cursor(view.document());
    cursor.setPosition(position);
    const auto start = BenchClock::now();
    view.setTextCursor(cursor);
    settle();
    return secondsSince(start);
}

struct ShownView {
    QTemporaryDir dir;
    Profile profile{dir.filePath(QStringLiteral("tollivar.ini"))};
    ScriptedPrompts prompts;
    ScriptBuffer buffer;
    CRichEditorView view{buffer, profile, prompts};

    explicit ShownView(const QString& text)
    {
        view.colorizeTimer().stop();
        view.resize(800, 600);
        view.show();
        (void)QTest::qWaitForWindowExposed(&view);
        view.setPlainText(text);
        view.setColorizing(true);
        settle();
    }
};

void BracketMarkAtLine100000VsLine10(benchmark::State& state)
{
    ShownView shown(bracketScript(100010));
    // Just after "f(", whose partner is on the same line.
    const int near = shown.view.document()->findBlockByNumber(10).position() + 3;
    const int far = shown.view.document()->findBlockByNumber(100000).position() + 3;
    // From a line on the same screen, so that neither move scrolls.
    const int nearAway = shown.view.document()->findBlockByNumber(12).position() + 1;
    const int farAway = shown.view.document()->findBlockByNumber(100002).position() + 1;
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        caretTo(shown.view, farAway);
        const double t = caretTo(shown.view, far);
        ours += t;
        state.SetIterationTime(t);
        caretTo(shown.view, nearAway);
        baseline += caretTo(shown.view, near);
    }
    const double n = double(state.iterations());
    state.counters["line_100000_us"] = ours / n * 1e6;
    state.counters["line_10_us"] = baseline / n * 1e6;
    state.counters["ratio"] = ours / baseline;
}
BENCHMARK(BracketMarkAtLine100000VsLine10)->UseManualTime()->Iterations(300);

double typeAndTakeBack(CRichEditorView& view)
{
    const auto start = BenchClock::now();
    QTest::keyClick(&view, 'x');
    settle();
    const double t = secondsSince(start);
    QTest::keyClick(&view, Qt::Key_Backspace);
    settle();
    return t;
}

void KeystrokeWithMarksVsWithout(benchmark::State& state)
{
    const QString script = bracketScript(20000);
    ShownView marked(script), plain(script);
    plain.view.setLineNumbersShown(false);
    plain.view.showCaretMarks(false);
    for (ShownView* v : {&marked, &plain}) {
        // Between the brackets of "f(" ... ")" on a line in the middle.
        QTextCursor cursor(v->view.document());
        cursor.setPosition(v->view.document()->findBlockByNumber(10000).position() + 3);
        v->view.setTextCursor(cursor);
        v->view.centerCursor();
        settle();
    }
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        const double t = typeAndTakeBack(marked.view);
        ours += t;
        state.SetIterationTime(t);
        baseline += typeAndTakeBack(plain.view);
    }
    if (marked.view.document()->toRawText() != plain.view.document()->toRawText())
        state.SkipWithError("the two editors hold different texts");
    const double n = double(state.iterations());
    state.counters["marked_us"] = ours / n * 1e6;
    state.counters["unmarked_us"] = baseline / n * 1e6;
    state.counters["ratio"] = ours / baseline;
}
BENCHMARK(KeystrokeWithMarksVsWithout)->UseManualTime()->Iterations(300);

} // namespace
