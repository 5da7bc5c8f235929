// Go to Symbol on a script of 10,000 classes and 50,000 handlers: each
// keystroke of the filter against a plain QString::contains loop over the
// same labels, letter case aside, for the same texts.
#include "bench_support.h"

#include "document/script_structure.h"
#include "editor/structure_texts.h"
#include "editor/symbol_filter.h"
#include "platform/text_units.h"

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <algorithm>

namespace {

// Classes of a few kinds, each numbered and with five handlers.
QString manyClasses(int classes)
{
    static const char* kinds[] = {"harbor_ferryman", "Citizen", "guard_warrior", "Merchant_of_Wares", "village_elder"};
    static const char* handlers[] = {"TALKED", "SPAWNED", "MENU_SELECTED", "ATTACKED", "TIMER_FIRED"};
    QString text;
    for (int c = 0; c < classes; ++c) {
        text += QStringLiteral("class %1_%2 : npc_base\n{\nhandler:\n").arg(QLatin1String(kinds[c % 5])).arg(c);
        for (const char* handler : handlers)
            text += QStringLiteral("\tEventHandler %1(talker)\n\t{\n\t\tShowPage(talker, \"p.htm\");\n\t}\n")
                        .arg(QLatin1String(handler));
        text += QStringLiteral("}\n");
    }
    return text;
}

const std::u16string kTyped = u"merch12timx";

// An author typing a class's number and a handler with a slip at the end,
// then all of it erased again, a letter at a time.
std::vector<std::u16string> keystrokes()
{
    const std::u16string& typed = kTyped;
    std::vector<std::u16string> out;
    for (std::size_t n = 1; n <= typed.size(); ++n)
        out.push_back(typed.substr(0, n));
    for (std::size_t n = typed.size() - 1; n >= 1; --n)
        out.push_back(typed.substr(0, n));
    return out;
}

void SymbolFilterKeystrokeVsContainsLoop(benchmark::State& state)
{
    const QString script = manyClasses(10000);
    const ScriptStructure structure = ScriptStructure::read(qtext::units(script));
    std::vector<std::u16string> labels;
    QStringList qlabels;
    for (const ScriptSymbol& symbol : structure.symbols()) {
        labels.push_back(symbolLabel(symbol));
        qlabels.append(qtext::fromStd(labels.back()));
    }
    if (labels.size() != 60000)
        state.SkipWithError("the script does not hold 10,000 classes and 50,000 handlers");
    const auto keys = keystrokes();

    // Typing on may start from what the text before kept; erasing finds a
    // text kept already. The first half of the keystrokes types on.
    double ours = 0, baseline = 0, oursTyping = 0, baselineTyping = 0, worst = 0, build = 0, count = 0;
    for (auto _ : state) {
        auto start = BenchClock::now();
        SymbolFilter filter(labels); // as the popup opens
        build += secondsSince(start);
        double iteration = 0;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::u16string& typed = keys[k];
            const bool typingOn = k < kTyped.size();
            start = BenchClock::now();
            const std::vector<int>& kept = filter.keep(typed);
            const double t = secondsSince(start);
            benchmark::DoNotOptimize(kept.data());
            iteration += t;
            worst = std::max(worst, t);
            if (typingOn)
                oursTyping += t;

            const QString text = qtext::fromStd(typed);
            start = BenchClock::now();
            int holding = 0;
            for (const QString& label : std::as_const(qlabels))
                holding += label.contains(text, Qt::CaseInsensitive);
            const double b = secondsSince(start);
            baseline += b;
            if (typingOn)
                baselineTyping += b;
            benchmark::DoNotOptimize(holding);
        }
        ours += iteration;
        count += double(keys.size());
        state.SetIterationTime(iteration);
    }
    state.counters["keystroke_ms"] = ours / count * 1e3;
    state.counters["worst_keystroke_ms"] = worst * 1e3;
    state.counters["contains_loop_ms"] = baseline / count * 1e3;
    state.counters["ratio"] = ours / baseline;
    state.counters["ratio_typing_on"] = oursTyping / baselineTyping;
    state.counters["filter_build_ms"] = build / double(state.iterations()) * 1e3;
}
BENCHMARK(SymbolFilterKeystrokeVsContainsLoop)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
