// The structure and the check of a script. A whole reading of a text at the
// limit against one pass of the colouring's tokenizer over the same text;
// the same for the whole check. And a keystroke: what following it costs the
// structure and the check, in a 100,000-line script, against what the same
// keystroke costs a bare QPlainTextEdit from the key to its first paint.
#include "bench_support.h"
#include "paint_wait.h"
#include "support/script_text.h"

#include "document/script_check.h"
#include "document/script_structure.h"
#include "document/text_lines.h"
#include "document/tokenizer.h"
#include "platform/control_text.h"
#include "platform/text_units.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// makeScript's lines, repeated to the text limit.
const QString& scriptAtLimit()
{
    static const QString text = [] {
        const QString piece = makeScript(160000, true);
        QString t;
        t.reserve(qtext::kTextLimit);
        while (t.size() + piece.size() + 1 <= qtext::kTextLimit)
            t += piece + u'\n';
        t += piece.left(qtext::kTextLimit - t.size());
        return t;
    }();
    return text;
}

// The baseline: every line cut out and split into GetNextToken's tokens.
long tokenizerPass(std::u16string_view text)
{
    long sum = 0;
    forEachLine(text, [&](std::u16string_view line) {
        for (int pos = 0;;) {
            const Token token = GetNextToken(line, pos);
            if (token.empty())
                break;
            sum += token.end;
            pos = token.end + 1;
        }
    });
    return sum;
}

// Names the script uses, some of them, among others it does not.
GameNameSets someNames()
{
    std::vector<std::u16string> items{u"@small_potion"}, npcs, pages{u"\"guard_warrior001.htm\""};
    for (int i = 0; i < 300; ++i) {
        const std::string n = std::to_string(i);
        const std::u16string number(n.begin(), n.end());
        items.push_back(u"@item_" + number);
        npcs.push_back(u"@npc_" + number);
        pages.push_back(u"\"page_" + number + u".htm\"");
    }
    return {WordSet(items.begin(), items.end()), WordSet(npcs.begin(), npcs.end()),
            WordSet(pages.begin(), pages.end())};
}

void reportRatio(benchmark::State& state, double ours, double baseline, const char* oursName, const char* baselineName)
{
    const double n = double(state.iterations());
    state.counters[oursName] = ours / n * 1e3;
    state.counters[baselineName] = baseline / n * 1e3;
    state.counters["ratio"] = ours / baseline;
}

void StructureAtLimitVsTokenizerPass(benchmark::State& state)
{
    const std::u16string_view text = qtext::units(scriptAtLimit());
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        auto start = BenchClock::now();
        benchmark::DoNotOptimize(tokenizerPass(text));
        baseline += secondsSince(start);
        start = BenchClock::now();
        const ScriptStructure structure = ScriptStructure::read(text);
        const double t = secondsSince(start);
        benchmark::DoNotOptimize(structure.lineCount());
        ours += t;
        state.SetIterationTime(t);
    }
    reportRatio(state, ours, baseline, "structure_ms", "tokenizer_ms");
}
BENCHMARK(StructureAtLimitVsTokenizerPass)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void CheckAtLimitVsTokenizerPass(benchmark::State& state)
{
    const std::u16string_view text = qtext::units(scriptAtLimit());
    const GameNameSets names = someNames();
    double ours = 0, baseline = 0;
    int problems = 0;
    for (auto _ : state) {
        auto start = BenchClock::now();
        benchmark::DoNotOptimize(tokenizerPass(text));
        baseline += secondsSince(start);
        start = BenchClock::now();
        const ScriptStructure structure = ScriptStructure::read(text);
        const ScriptCheck check = ScriptCheck::run(structure, names);
        problems = check.count(structure);
        const double t = secondsSince(start);
        ours += t;
        state.SetIterationTime(t);
    }
    reportRatio(state, ours, baseline, "structure_and_check_ms", "tokenizer_ms");
    state.counters["problems"] = problems;
}
BENCHMARK(CheckAtLimitVsTokenizerPass)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The next problem from the first line of a text at the limit whose only
// problem is on its last line (a "}" that closes nothing): every class in
// between is passed over. Against one tokenizer pass over the same text.
void NextProblemOverTextAtLimitVsTokenizerPass(benchmark::State& state)
{
    // makeScript's class again and again, each time with a name of its own.
    const QString body = makeScript(16, false).section(u'\n', 1) + u'\n';
    QString text;
    text.reserve(qtext::kTextLimit);
    int classes = 0;
    while (text.size() + body.size() + 40 < qtext::kTextLimit)
        text += QStringLiteral("class guard_%1 : citizen\n").arg(classes++) + body;
    text += u'}';
    const std::u16string_view units = qtext::units(text);
    const ScriptStructure structure = ScriptStructure::read(units);
    const ScriptCheck check = ScriptCheck::run(structure, {});
    if (check.count(structure) != 1)
        state.SkipWithError("the text holds more than its one problem");
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        auto start = BenchClock::now();
        const auto found = check.next(structure, {0, 0});
        const double t = secondsSince(start);
        if (!found || found->at.line != structure.lineCount() - 1)
            state.SkipWithError("the problem on the last line was not found");
        ours += t;
        state.SetIterationTime(t);
        start = BenchClock::now();
        benchmark::DoNotOptimize(tokenizerPass(units));
        baseline += secondsSince(start);
    }
    reportRatio(state, ours, baseline, "next_problem_ms", "tokenizer_ms");
    state.counters["classes"] = classes;
}
BENCHMARK(NextProblemOverTextAtLimitVsTokenizerPass)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A key typed into a line and taken back with Backspace, as the editor would
// report both edits; against the bare widget typing the same key. A
// character typed into a call in a handler (0), or into the keyword of a
// class header (1), which it breaks: that class's lines join the class
// above, and come back; or Enter in the call (2), which moves every line
// below it; or the character of (0) in one class of 100,000 lines (3).
void KeystrokeStructureAndCheckVsBareEditor(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const int line = kind == 1 ? 50000 : 50009;
    const int column = kind == 1 ? 4 : 8;
    const char key = kind == 2 ? '\r' : 'a';
    QString script = makeScript(100000, true);
    if (kind == 3) {
        // Every header but the first a comment: the classes' blocks become blocks of one.
        script.replace(QStringLiteral("class guard_warrior : citizen"), QStringLiteral("// guard_warrior : citizen"));
        script.replace(0, 2, QStringLiteral("class"));
    }
    ScriptStructure structure = ScriptStructure::read(qtext::units(script));
    ScriptCheck check = ScriptCheck::run(structure, someNames());

    QPlainTextEdit bare;
    bare.resize(800, 600);
    bare.show();
    (void)QTest::qWaitForWindowExposed(&bare);
    bare.setPlainText(script);
    QTextCursor cursor(bare.document()->findBlockByNumber(line));
    cursor.setPosition(cursor.position() + column);
    bare.setTextCursor(cursor);
    bare.ensureCursorVisible();
    PaintWait paints(bare.viewport());
    QCoreApplication::processEvents();

    const std::u16string original(qtext::units(bare.document()->findBlockByNumber(line).text()));
    std::u16string typed = original;
    typed.insert(std::size_t(column), 1, u'a');
    std::vector<std::u16string_view> withKey{typed};
    if (kind == 2)
        withKey = {std::u16string_view(original).substr(0, std::size_t(column)),
                   std::u16string_view(original).substr(std::size_t(column))};
    const std::u16string_view without[] = {original};

    double structureTime = 0, checkTime = 0, bareTime = 0;
    for (auto _ : state) {
        bareTime += typeAndTakeBack(&bare, paints, key);
        auto start = BenchClock::now();
        const auto change = structure.apply(line, 1, withKey);
        const double s = secondsSince(start);
        start = BenchClock::now();
        check.follow(structure, change);
        const double c = secondsSince(start);
        structureTime += s;
        checkTime += c;
        state.SetIterationTime(s + c);
        check.follow(structure, structure.apply(line, int(withKey.size()), without));
    }
    const double n = double(state.iterations());
    state.counters["structure_us"] = structureTime / n * 1e6;
    state.counters["check_us"] = checkTime / n * 1e6;
    state.counters["bare_qplaintextedit_us"] = bareTime / n * 1e6;
    // What each would add to the keystroke once wired in.
    state.counters["structure_ratio"] = (bareTime + structureTime) / bareTime;
    state.counters["check_ratio"] = (bareTime + structureTime + checkTime) / (bareTime + structureTime);
    state.counters["problems"] = check.count(structure);
}
BENCHMARK(KeystrokeStructureAndCheckVsBareEditor)
    ->ArgName("key")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

} // namespace
