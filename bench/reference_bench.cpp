// The reference lists: loading 100,000 item records, sorting them by name,
// and narrowing them with the filter line as the author types; and what a
// start-up with such a file costs the window.
#include "app/main_frame.h"
#include "app/tollivar_app.h"
#include "bench_support.h"
#include "editor/rich_editor_view.h"
#include "paint_wait.h"
#include "platform/code_unit_order.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"
#include "platform/wide_ctype.h"
#include "reference/ai_form_view.h"
#include "support/reference_loads.h"
#include "support/reference_pane_driver.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>
#include <memory>
#include <random>

namespace {

using Clock = BenchClock;

QString writeItemFile(const QString& folder, int records)
{
    std::mt19937 random(7);
    QString text;
    text.reserve(qsizetype(records) * 110);
    const QString types[] = {QStringLiteral("weapon"), QStringLiteral("armor"), QStringLiteral("etcitem"), QStringLiteral("potion")};
    for (int i = 0; i < records; ++i) {
        const unsigned id = random() % 1000000;
        text += QStringLiteral("item_begin\t%1\t%2\t[%3_item_%4]\tweight=%5\tprice=%6\tcrystal=none\tmaterial=steel\titem_end\r\n")
                    .arg(types[id % 4])
                    .arg(id)
                    .arg(QChar(u'a' + char16_t(id % 26)))
                    .arg(random() % 100000)
                    .arg(random() % 5000)
                    .arg(random() % 100000);
    }
    const QString path = folder + QStringLiteral("/ItemData.txt");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("\xFF\xFE", 2);
    file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return path;
}

// The baseline: the same file read and cut into plain rows of three cells.
struct PlainRow {
    std::u16string id, name, type;
};

std::vector<PlainRow> parsePlain(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const std::u16string_view text(reinterpret_cast<const char16_t*>(bytes.constData() + 2), std::size_t(bytes.size() - 2) / 2);
    std::vector<PlainRow> rows;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find(u'\n', from);
        if (end == std::u16string_view::npos)
            end = text.size();
        std::u16string_view line = text.substr(from, end - from);
        while (!line.empty() && wide_ctype::isSpace(line.back()))
            line.remove_suffix(1);
        if (!line.empty()) {
            std::u16string_view fields[4];
            std::size_t start = 0;
            for (int f = 0; f < 4; ++f) {
                const std::size_t tab = line.find(u'\t', start);
                fields[f] = line.substr(start, tab == std::u16string_view::npos ? std::u16string_view::npos : tab - start);
                start = tab == std::u16string_view::npos ? line.size() : tab + 1;
            }
            rows.push_back({std::u16string(fields[2]), std::u16string(fields[3].substr(1, fields[3].size() - 2)),
                            std::u16string(fields[1])});
        }
        from = end + 1;
    }
    return rows;
}

struct PaneHost {
    QTemporaryDir dir;
    Profile profile{dir.filePath(QStringLiteral("tollivar.ini"))};
    ScriptedPrompts prompts;
    CAIFormView pane{profile, prompts};
};

// A pane of its own, set up with `items` as its item file; the others are
// not set, and their choosers answered with Cancel.
std::unique_ptr<CAIFormView> paneFor(PaneHost& host, const QString& items)
{
    host.profile.writeString(QStringLiteral("OPTION"), QStringLiteral("ItemData"), items);
    return std::make_unique<CAIFormView>(host.profile, host.prompts);
}

void LoadItemsVsPlainParse(benchmark::State& state)
{
    PaneHost host;
    const QString path = writeItemFile(host.dir.path(), 100000);
    const double fileSize = double(QFile(path).size());
    double ours = 0, baseline = 0, heap = 0, rows = 0;
    for (auto _ : state) {
        // A pane of its own each time, so the heap holds no earlier rows or names.
        auto pane = paneFor(host, path);
        const double before = heapInUse();
        auto start = Clock::now();
        pane->OnInitialUpdate();
        waitForReferenceLoads(*pane);
        const double t = secondsSince(start);
        heap += heapInUse() - before;
        ours += t;
        rows = double(ReferencePaneDriver(*pane).rowCount());
        state.SetIterationTime(t);

        start = Clock::now();
        const auto plain = parsePlain(path);
        benchmark::DoNotOptimize(plain.size());
        baseline += secondsSince(start);
    }
    const double n = double(state.iterations());
    state.counters["load_ms"] = ours / n * 1e3;
    state.counters["plain_parse_ms"] = baseline / n * 1e3;
    state.counters["ratio"] = ours / baseline;
    state.counters["heap_per_file_size"] = heap / n / fileSize;
    state.counters["rows"] = rows;
}
BENCHMARK(LoadItemsVsPlainParse)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void SortByNameVsStableSort(benchmark::State& state)
{
    PaneHost host;
    const QString path = writeItemFile(host.dir.path(), 100000);
    std::vector<std::u16string> keys;
    for (const PlainRow& row : parsePlain(path))
        keys.push_back(row.name);
    const std::u16string first = *std::min_element(keys.begin(), keys.end(), CodeUnitLess());
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        // A pane of its own each time: the click sorts ascending from the
        // file's order. Shown, so that the header takes a click.
        auto pane = paneFor(host, path);
        pane->OnInitialUpdate();
        waitForReferenceLoads(*pane);
        pane->resize(600, 900);
        pane->show();
        (void)QTest::qWaitForWindowExposed(pane.get());
        const ReferencePaneDriver refs(*pane);
        auto start = Clock::now();
        refs.clickHeader(1);
        const double t = secondsSince(start);
        if (refs.cell(0, 1) != QStringLiteral("@") + QString::fromStdU16String(first))
            state.SkipWithError("the header click did not sort the list");
        ours += t;
        state.SetIterationTime(t);

        std::vector<std::u16string> copy = keys;
        start = Clock::now();
        std::stable_sort(copy.begin(), copy.end(), CodeUnitLess());
        baseline += secondsSince(start);
    }
    const double n = double(state.iterations());
    state.counters["header_click_ms"] = ours / n * 1e3;
    state.counters["stable_sort_ms"] = baseline / n * 1e3;
    state.counters["ratio"] = ours / baseline;
}
BENCHMARK(SortByNameVsStableSort)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Each keystroke of typing a name into the filter line and taking it back
// again, on 100,000 rows: on a pane not shown, from the key to the filtered
// rows; on a shown one, to the end of the list's first paint after it. The
// baseline is a loop of QString::contains over the names for the same text,
// on the shown pane followed by a repaint of the same list. A letter typed
// on the end tries only the rows still shown; Backspace tries them all.
void FilterKeystrokeVsContainsLoop(benchmark::State& state)
{
    const bool shown = state.range(0) != 0;
    PaneHost host;
    const QString path = writeItemFile(host.dir.path(), 100000);
    host.profile.writeString(QStringLiteral("OPTION"), QStringLiteral("ItemData"), path);
    host.pane.OnInitialUpdate();
    waitForReferenceLoads(host.pane);
    host.pane.resize(600, 900);
    if (shown) {
        host.pane.show();
        (void)QTest::qWaitForWindowExposed(&host.pane);
    }
    const ReferencePaneDriver refs(host.pane);
    QLineEdit* line = refs.filter();
    QWidget* rows = refs.list()->viewport();
    PaintWait paints(rows);
    QStringList names;
    for (const PlainRow& row : parsePlain(path))
        names << QString::fromStdU16String(row.name);

    const QString typed = QStringLiteral("b_item_4");
    double typing = 0, erasing = 0, baseline = 0, worst = 0, keystrokes = 0;
    for (auto _ : state) {
        double iteration = 0;
        for (int k = 0; k < 2 * typed.size(); ++k) {
            const bool forward = k < typed.size();
            auto start = Clock::now();
            if (forward)
                QTest::keyClick(line, typed[k].toLatin1());
            else
                QTest::keyClick(line, Qt::Key_Backspace);
            if (shown)
                paints.untilPainted();
            const double t = secondsSince(start);
            iteration += t;
            (forward ? typing : erasing) += t;
            worst = std::max(worst, t);

            const QString text = line->text();
            start = Clock::now();
            int matching = 0;
            for (const QString& name : names)
                matching += name.contains(text, Qt::CaseInsensitive);
            benchmark::DoNotOptimize(matching);
            if (shown) {
                rows->update();
                paints.untilPainted();
            }
            baseline += secondsSince(start);
        }
        keystrokes += typed.size();
        state.SetIterationTime(iteration);
    }
    state.counters["type_ms"] = typing / keystrokes * 1e3;
    state.counters["backspace_ms"] = erasing / keystrokes * 1e3;
    state.counters["worst_keystroke_ms"] = worst * 1e3;
    state.counters["contains_loop_ms"] = baseline / (2 * keystrokes) * 1e3;
    state.counters["backspace_ratio"] = erasing / (baseline / 2);
    state.counters["ratio"] = (typing + erasing) / baseline;
}
BENCHMARK(FilterKeystrokeVsContainsLoop)->ArgName("shown")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The program's start-up with a 100,000-row ItemData.txt against the same
// with an ItemData.txt of no rows: the GUI thread's longest time without
// running a 10 ms timer, from before the start to the filled list's first
// paint; the time to the script's first paint (the first screen); and the
// time until the list is filled and painted.
class StallWatch {
public:
    StallWatch()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }
    double longestMs()
    {
        tick();
        return m_longest * 1e3;
    }

private:
    void tick()
    {
        const auto now = Clock::now();
        m_longest = std::max(m_longest, std::chrono::duration<double>(now - m_last).count());
        m_last = now;
    }

    QTimer m_timer;
    Clock::time_point m_last = Clock::now();
    double m_longest = 0;
};

struct StartUp {
    double stallMs, firstScreenMs, filledMs;
};

StartUp startUp(const QString& items)
{
    QTemporaryDir dir;
    Profile profile(dir.filePath(QStringLiteral("tollivar.ini")));
    QFile npcs(dir.filePath(QStringLiteral("NPCData.txt")));
    npcs.open(QIODevice::WriteOnly);
    const QString npc = QStringLiteral("npc_begin\tguard\t1001\t[village_guard]\tlevel=20\ta\tb\tc\td\trace=human\r\n");
    npcs.write("\xFF\xFE", 2);
    npcs.write(reinterpret_cast<const char*>(npc.utf16()), npc.size() * 2);
    npcs.close();
    QDir(dir.path()).mkdir(QStringLiteral("html"));
    profile.writeString(QStringLiteral("OPTION"), QStringLiteral("ItemData"), items);
    profile.writeString(QStringLiteral("OPTION"), QStringLiteral("NPCData"), npcs.fileName());
    profile.writeString(QStringLiteral("OPTION"), QStringLiteral("HtmlFile"), dir.filePath(QStringLiteral("html/")));
    ScriptedPrompts prompts;

    StallWatch watch;
    const auto start = Clock::now();
    CTollivarApp app(profile, prompts);
    app.InitInstance({});
    CMainFrame& frame = *app.mainFrame();
    PaintWait script(frame.GetEditorPane()->viewport());
    PaintWait list(ReferencePaneDriver(*frame.GetReferencePane()).list()->viewport());
    script.untilPainted();
    StartUp figures{};
    figures.firstScreenMs = secondsSince(start) * 1e3;
    waitForReferenceLoads(*frame.GetReferencePane());
    list.untilPainted();
    figures.filledMs = secondsSince(start) * 1e3;
    figures.stallMs = watch.longestMs();
    return figures;
}

void StartUpStallVsEmptyItemData(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString full = writeItemFile(dir.path(), 100000);
    QDir(dir.path()).mkdir(QStringLiteral("empty"));
    const QString empty = writeItemFile(dir.path() + QStringLiteral("/empty"), 0);
    StartUp ours{}, baseline{};
    double worstStall = 0;
    for (auto _ : state) {
        const StartUp a = startUp(full);
        const StartUp b = startUp(empty);
        ours.stallMs += a.stallMs;
        ours.firstScreenMs += a.firstScreenMs;
        ours.filledMs += a.filledMs;
        baseline.stallMs += b.stallMs;
        baseline.firstScreenMs += b.firstScreenMs;
        baseline.filledMs += b.filledMs;
        worstStall = std::max(worstStall, a.stallMs);
        state.SetIterationTime(a.filledMs / 1e3);
    }
    const double n = double(state.iterations());
    state.counters["stall_ms"] = ours.stallMs / n;
    state.counters["empty_stall_ms"] = baseline.stallMs / n;
    state.counters["stall_ratio"] = ours.stallMs / baseline.stallMs;
    state.counters["worst_stall_ms"] = worstStall;
    state.counters["first_screen_ms"] = ours.firstScreenMs / n;
    state.counters["empty_first_screen_ms"] = baseline.firstScreenMs / n;
    state.counters["first_screen_ratio"] = ours.firstScreenMs / baseline.firstScreenMs;
    state.counters["filled_ms"] = ours.filledMs / n;
    state.counters["empty_filled_ms"] = baseline.filledMs / n;
}
BENCHMARK(StartUpStallVsEmptyItemData)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
