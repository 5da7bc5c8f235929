// Completing names on 100,000 item names: the prefix lookup of each keystroke
// against a linear scan over the same names, and on a shown view the
// keystroke from the key to the popup's first paint against the same key in
// the view with completion switched off.
#include "bench_support.h"
#include "paint_wait.h"
#include "support/completion_scan.h"
#include "support/listed_names.h"

#include "document/script_buffer.h"
#include "editor/completion_popup.h"
#include "editor/editor_ids.h"
#include "editor/name_completion.h"
#include "editor/rich_editor_view.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"

#include <QAbstractItemView>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <algorithm>

namespace {

// Names of a few shapes and both letter cases, so the folded order differs
// from the stored one.
ListedNames manyNames(int count)
{
    static const char16_t* stems[] = {u"b_item_", u"Blade_", u"bow_of_", u"Armor_", u"a_potion_", u"Ring_", u"scroll_"};
    std::vector<std::u16string> items;
    for (int i = 0; i < count; ++i) {
        // Appended in place: g++ 12 warns falsely on `u"@" + std::u16string(...)`.
        std::u16string& name = items.emplace_back(u"@");
        name.append(stems[i % 7]).append(QString::number(i).toStdU16String());
    }
    ListedNames names;
    WordSet::sortUnique(items);
    names.items = WordSet::ofSorted(std::move(items));
    return names;
}

const std::u16string kTyped = u"@b_item_4";

// Each prefix of the typed word from "@b" on, then the same taken back.
std::vector<std::u16string> keystrokes()
{
    std::vector<std::u16string> out;
    for (std::size_t n = 2; n <= kTyped.size(); ++n)
        out.push_back(kTyped.substr(0, n));
    for (std::size_t n = kTyped.size() - 1; n >= 2; --n)
        out.push_back(kTyped.substr(0, n));
    return out;
}

void PrefixLookupVsScan(benchmark::State& state)
{
    const ListedNames names = manyNames(100000);
    auto start = BenchClock::now();
    const NameIndex index(names, {GameNameKind::Item, GameNameKind::Npc});
    const double build = secondsSince(start);
    const auto keys = keystrokes();
    double lookup = 0, scan = 0, worst = 0, count = 0;
    for (auto _ : state) {
        double iteration = 0;
        for (const std::u16string& prefix : keys) {
            start = BenchClock::now();
            const std::vector<int> found = index.matching(prefix);
            const double t = secondsSince(start);
            benchmark::DoNotOptimize(found.data());
            iteration += t;
            worst = std::max(worst, t);

            start = BenchClock::now();
            const std::vector<int> scanned = matchingByScan(index.names(), prefix);
            scan += secondsSince(start);
            benchmark::DoNotOptimize(scanned.data());
            if (found != scanned)
                state.SkipWithError("the lookup and the scan disagree");
        }
        lookup += iteration;
        count += double(keys.size());
        state.SetIterationTime(iteration);
    }
    state.counters["lookup_us"] = lookup / count * 1e6;
    state.counters["worst_lookup_us"] = worst * 1e6;
    state.counters["scan_us"] = scan / count * 1e6;
    state.counters["ratio"] = lookup / scan;
    state.counters["index_build_ms"] = build * 1e3;
}
BENCHMARK(PrefixLookupVsScan)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

// A keystroke of the word on a shown view, to the first paint of the popup
// (or of the script, with completion off); the first keystroke opens the
// popup on the index built after the names loaded, the rest narrow it.
void PopupKeystrokeVsCompletionOff(benchmark::State& state)
{
    QTemporaryDir dir;
    Profile profile(dir.filePath(QStringLiteral("tollivar.ini")));
    ScriptedPrompts prompts;
    ListedNames names = manyNames(100000);
    ScriptBuffer buffer;
    CRichEditorView view(buffer, profile, prompts);
    view.setGameNames(&names);
    view.resize(700, 500);
    view.show();
    (void)QTest::qWaitForWindowExposed(&view);
    view.colorizeTimer().stop();
    view.setFocus();
    QAbstractItemView* list = view.nameCompletion().list();
    PaintWait popupPaints(list->viewport());
    PaintWait scriptPaints(view.viewport());

    const QString typed = QString::fromStdU16String(kTyped);
    double on = 0, off = 0, worst = 0, first = 0, count = 0;
    for (auto _ : state) {
        for (const bool completing : {true, false}) {
            view.nameCompletion().setEnabled(completing);
            view.nameCompletion().invalidate(); // as a load of the names does
            // The index is built beside the window meanwhile, long before
            // the author's first keystroke.
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
            view.setPlainText(QStringLiteral("give("));
            view.moveCursor(QTextCursor::End);
            QTest::keyClick(&view, '@');
            double round = 0;
            for (int k = 1; k < typed.size(); ++k) {
                const auto start = BenchClock::now();
                QTest::keyClick(&view, typed[k].toLatin1());
                (completing ? popupPaints : scriptPaints).untilPainted();
                const double t = secondsSince(start);
                round += t;
                if (completing && k == 1)
                    first += t;
                else if (completing)
                    worst = std::max(worst, t);
            }
            if (completing && !view.nameCompletion().isOpen())
                state.SkipWithError("the popup did not open");
            QTest::keyClick(&view, Qt::Key_Escape);
            (completing ? on : off) += round;
            if (completing)
                state.SetIterationTime(round);
        }
        count += typed.size() - 1;
    }
    state.counters["keystroke_ms"] = on / count * 1e3;
    state.counters["first_keystroke_ms"] = first / double(state.iterations()) * 1e3;
    state.counters["worst_narrowing_ms"] = worst * 1e3;
    state.counters["completion_off_ms"] = off / count * 1e3;
    state.counters["ratio"] = on / off;
}
BENCHMARK(PopupKeystrokeVsCompletionOff)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
