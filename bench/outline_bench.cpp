// The outline pane. Filled from a script of 10,000 classes and 50,000
// handlers, shown, to its first paint, against reading that script's
// structure. And a keystroke in a 100,000-line script: in a bare
// QPlainTextEdit whose structure follows it, from the key to the first
// paint, with the outline beside it following too and against without it;
// a key typed into a call (0), which the outline shows nothing of, or into
// a handler's name (1), whose row it paints again. And the outline's filter
// line on the script of 10,000 classes.
#include "bench_support.h"
#include "paint_wait.h"
#include "support/script_text.h"

#include "document/script_structure.h"
#include "editor/outline_pane.h"
#include "platform/filter_line.h"
#include "platform/text_units.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTreeView>
#include <benchmark/benchmark.h>

namespace {

QString manyClasses(int classes)
{
    static const char* handlers[] = {"TALKED", "SPAWNED", "MENU_SELECTED", "ATTACKED", "TIMER_FIRED"};
    QString text;
    for (int c = 0; c < classes; ++c) {
        text += QStringLiteral("class guard_%1 : citizen\n{\nhandler:\n").arg(c);
        for (const char* handler : handlers)
            text += QStringLiteral("\tEventHandler %1(talker)\n\t{\n\t\tShowPage(talker, \"p.htm\");\n\t}\n")
                        .arg(QLatin1String(handler));
        text += QStringLiteral("}\n");
    }
    return text;
}

void OutlineFilledShownVsStructureRead(benchmark::State& state)
{
    const QString script = manyClasses(10000);
    const std::u16string_view text = qtext::units(script);
    OutlinePane pane;
    pane.resize(300, 700);
    pane.show();
    (void)QTest::qWaitForWindowExposed(&pane);
    PaintWait paints(pane.tree()->viewport());
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        auto start = BenchClock::now();
        const ScriptStructure structure = ScriptStructure::read(text);
        baseline += secondsSince(start);
        start = BenchClock::now();
        pane.reset(structure);
        paints.untilPainted();
        const double t = secondsSince(start);
        ours += t;
        state.SetIterationTime(t);
        pane.reset(ScriptStructure());
        paints.untilPainted();
    }
    const double n = double(state.iterations());
    state.counters["outline_ms"] = ours / n * 1e3;
    state.counters["structure_read_ms"] = baseline / n * 1e3;
    state.counters["ratio"] = ours / baseline;
}
BENCHMARK(OutlineFilledShownVsStructureRead)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void KeystrokeWithOutlineShownVsWithout(benchmark::State& state)
{
    const bool inName = state.range(0) == 1;
    // makeScript's handler header and a call inside it, half way down.
    const int line = inName ? 50006 : 50009;
    const int column = inName ? 16 : 8;
    const QString script = makeScript(100000, true);
    ScriptStructure structure = ScriptStructure::read(qtext::units(script));

    // Placed by hand, so that the editor keeps its size when the outline hides.
    QWidget window;
    OutlinePane pane(&window);
    QPlainTextEdit edit(&window);
    pane.setGeometry(0, 0, 300, 700);
    edit.setGeometry(300, 0, 800, 700);
    window.resize(1100, 700);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    edit.setPlainText(script);
    QTextCursor cursor(edit.document()->findBlockByNumber(line));
    cursor.setPosition(cursor.position() + column);
    edit.setTextCursor(cursor);
    edit.setFocus();
    pane.reset(structure);
    pane.showPlace(line);
    PaintWait editPaints(edit.viewport());
    PaintWait outlinePaints(pane.tree()->viewport());
    PaintWait windowPaints(&window);
    QCoreApplication::processEvents();

    const QTextBlock block = edit.document()->findBlockByNumber(line);
    // Returns what following it cost the outline alone.
    auto keystroke = [&](int key, bool outline) {
        const int outlinePainted = outlinePaints.paints();
        QTest::keyClick(&edit, Qt::Key(key), {}, key == Qt::Key_Backspace ? 0 : -1);
        const std::u16string now(qtext::units(block.text()));
        const std::u16string_view lines[] = {now};
        const auto change = structure.apply(line, 1, lines);
        double following = 0;
        if (outline) {
            const auto start = BenchClock::now();
            pane.follow(structure, change);
            pane.showPlace(line);
            following = secondsSince(start);
        }
        editPaints.untilPainted();
        if (outline && inName)
            outlinePaints.untilPaintedSince(outlinePainted);
        return following;
    };

    double shown = 0, without = 0, following = 0;
    for (auto _ : state) {
        for (const bool outline : {true, false}) {
            // Shown or hidden, painted so, and settled by a key untimed.
            pane.setVisible(outline);
            (outline ? outlinePaints : windowPaints).untilPainted();
            keystroke(Qt::Key_A, outline);
            keystroke(Qt::Key_Backspace, outline);

            const auto start = BenchClock::now();
            following += keystroke(Qt::Key_A, outline);
            const double t = secondsSince(start);
            (outline ? shown : without) += t;
            if (outline)
                state.SetIterationTime(t);
            keystroke(Qt::Key_Backspace, outline);
        }
    }
    const double n = double(state.iterations());
    state.counters["outline_shown_us"] = shown / n * 1e6;
    state.counters["without_outline_us"] = without / n * 1e6;
    state.counters["outline_follow_us"] = following / n * 1e6;
    state.counters["ratio"] = shown / without;
}
BENCHMARK(KeystrokeWithOutlineShownVsWithout)
    ->ArgName("key")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

// Typing a class's name into the outline's filter line, a letter at a time
// and back, on the script of 10,000 classes and 50,000 handlers: each
// keystroke from the key to the tree's first paint, against a plain
// QString::contains loop over the same names.
void OutlineFilterKeystrokeVsContainsLoop(benchmark::State& state)
{
    const QString script = manyClasses(10000);
    const ScriptStructure structure = ScriptStructure::read(qtext::units(script));
    QStringList names;
    for (const ScriptSymbol& symbol : structure.symbols())
        names.append(qtext::fromStd(symbol.kind == SymbolKind::Class ? symbol.className : symbol.name));
    OutlinePane pane;
    pane.resize(300, 700);
    pane.show();
    (void)QTest::qWaitForWindowExposed(&pane);
    pane.reset(structure);
    PaintWait paints(pane.tree()->viewport());
    paints.untilPainted();

    const QString typed = QStringLiteral("guard_12");
    double ours = 0, baseline = 0, worst = 0, count = 0;
    for (auto _ : state) {
        double iteration = 0;
        for (int k = 0; k < 2 * typed.size(); ++k) {
            const bool typing = k < typed.size();
            const auto start = BenchClock::now();
            if (typing)
                QTest::keyClick(pane.filter(), typed[k].toLatin1());
            else
                QTest::keyClick(pane.filter(), Qt::Key_Backspace);
            paints.untilPainted();
            const double t = secondsSince(start);
            iteration += t;
            worst = std::max(worst, t);

            const QString text = pane.filter()->text();
            const auto loop = BenchClock::now();
            int holding = 0;
            for (const QString& name : std::as_const(names))
                holding += name.contains(text, Qt::CaseInsensitive);
            baseline += secondsSince(loop);
            benchmark::DoNotOptimize(holding);
        }
        ours += iteration;
        count += 2 * typed.size();
        state.SetIterationTime(iteration);
    }
    state.counters["keystroke_ms"] = ours / count * 1e3;
    state.counters["worst_keystroke_ms"] = worst * 1e3;
    state.counters["contains_loop_ms"] = baseline / count * 1e3;
    state.counters["ratio"] = ours / baseline;
}
BENCHMARK(OutlineFilterKeystrokeVsContainsLoop)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
