// The aids that look upward ("{", "}" and ":"), typed on the blank last line
// of a 100,000-line script that holds no bracket and no colon, so that every
// look reaches the top; against the same character typed on the same line of
// a bare QPlainTextEdit. Both shown, both timed from the key event to the end
// of the first paint after it.
#include "bench_support.h"
#include "paint_wait.h"

#include "document/script_buffer.h"
#include "editor/rich_editor_view.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <benchmark/benchmark.h>

namespace {

QString scriptWithoutBrackets(int lines)
{
    QString text;
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("\tint v%1 = myself.hp + %2 * 3; // line %1\n").arg(i).arg(i % 97);
    return text; // ends with the blank last line
}

void caretToEnd(QPlainTextEdit& edit)
{
    QTextCursor cursor(edit.document());
    cursor.movePosition(QTextCursor::End);
    edit.setTextCursor(cursor);
    edit.ensureCursorVisible();
}

void AidOnLastLineVsBareEditor(benchmark::State& state)
{
    const char key = char(state.range(0));
    const QString script = scriptWithoutBrackets(100000);

    QTemporaryDir dir;
    Profile profile{dir.filePath(QStringLiteral("tollivar.ini"))};
    ScriptedPrompts prompts;
    ScriptBuffer buffer;
    CRichEditorView view{buffer, profile, prompts};
    view.colorizeTimer().stop();
    view.resize(800, 600);
    view.show();
    (void)QTest::qWaitForWindowExposed(&view);
    view.setPlainText(script);
    view.setColorizing(true); // Auto Indent is on by default
    caretToEnd(view);

    QPlainTextEdit bare;
    bare.resize(view.size());
    bare.show();
    (void)QTest::qWaitForWindowExposed(&bare);
    bare.setPlainText(script);
    caretToEnd(bare);
    PaintWait viewPaints(view.viewport()), barePaints(bare.viewport());
    QCoreApplication::processEvents();

    double ours = 0, baseline = 0;
    for (auto _ : state) {
        const double t = typeAndTakeBack(&view, viewPaints, key);
        ours += t;
        state.SetIterationTime(t);
        baseline += typeAndTakeBack(&bare, barePaints, key);
    }
    if (view.document()->toRawText() != bare.document()->toRawText())
        state.SkipWithError("the two editors hold different texts");
    const double n = double(state.iterations());
    state.counters["editor_us"] = ours / n * 1e6;
    state.counters["bare_qplaintextedit_us"] = baseline / n * 1e6;
    state.counters["ratio"] = ours / baseline;
}
BENCHMARK(AidOnLastLineVsBareEditor)->ArgName("key")->Arg('{')->Arg('}')->Arg(':')->UseManualTime()->Iterations(200);

} // namespace
