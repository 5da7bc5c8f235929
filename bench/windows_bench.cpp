// Several windows and a split script: a keystroke in a 100,000-line script
// shown in two views against one; a second window opened while the lists
// of 100,000 items are loaded against the first window's start without data
// files, each to its first paint; and the heap a second window on an empty
// script takes against the first window's with those lists. Heap is
// mallinfo2's in use, after minus before; run with MALLOC_ARENA_MAX=1 so
// that what the loader's thread allocates counts too.
#include "app/app_ids.h"
#include "app/main_frame.h"
#include "app/script_windows.h"
#include "app/tollivar_app.h"
#include "bench_support.h"
#include "document/tollivar_doc.h"
#include "editor/rich_editor_view.h"
#include "paint_wait.h"
#include "platform/command_router.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"
#include "platform/standard_ids.h"
#include "support/reference_loads.h"
#include "support/script_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void writeUtf16(const QString& path, const QString& text)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("\xFF\xFE", 2);
    file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// A profile in a folder of its own; with data, it names 100,000 items, an
// NPC and an empty page folder, else nothing (and the choosers are cancelled).
struct Setting {
    QTemporaryDir dir;
    Profile profile{dir.filePath(QStringLiteral("tollivar.ini"))};
    ScriptedPrompts prompts;

    explicit Setting(bool data)
    {
        if (!data)
            return;
        QString items;
        for (int i = 0; i < 100000; ++i)
            items += QStringLiteral("item_begin\tweapon\t%1\t[blade_%1]\tweight=%2\tprice=%3\titem_end\r\n")
                         .arg(i)
                         .arg(i % 977)
                         .arg(i % 5003);
        writeUtf16(dir.filePath(QStringLiteral("ItemData.txt")), items);
        writeUtf16(dir.filePath(QStringLiteral("NPCData.txt")),
                   QStringLiteral("npc_begin\tguard\t1001\t[village_guard]\tlevel=20\r\n"));
        QDir(dir.path()).mkdir(QStringLiteral("html"));
        profile.writeString(QStringLiteral("OPTION"), QStringLiteral("ItemData"), dir.filePath(QStringLiteral("ItemData.txt")));
        profile.writeString(QStringLiteral("OPTION"), QStringLiteral("NPCData"), dir.filePath(QStringLiteral("NPCData.txt")));
        profile.writeString(QStringLiteral("OPTION"), QStringLiteral("HtmlFile"), dir.filePath(QStringLiteral("html/")));
    }
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// From the key to the end of the paints it causes in every view given.
double keystroke(CRichEditorView& typedIn, const std::vector<CRichEditorView*>& views,
                 std::vector<std::unique_ptr<PaintWait>>& paints, char key)
{
    std::vector<int> before;
    for (const auto& paint : paints)
        before.push_back(paint->paints());
    const auto start = BenchClock::now();
    QTest::keyClick(&typedIn, key);
    for (std::size_t i = 0; i < views.size(); ++i)
        paints[i]->untilPaintedSince(before[i]);
    const double t = secondsSince(start);
    before.clear();
    for (const auto& paint : paints)
        before.push_back(paint->paints());
    QTest::keyClick(&typedIn, Qt::Key_Backspace);
    for (std::size_t i = 0; i < views.size(); ++i)
        paints[i]->untilPaintedSince(before[i]);
    return t;
}

void KeystrokeSplitVsOneView(benchmark::State& state)
{
    Setting setting(false);
    const QString file = setting.dir.filePath(QStringLiteral("large.txt"));
    writeUtf16(file, largeScript(100000));
    CTollivarApp app(setting.profile, setting.prompts);
    app.InitInstance({file});
    CMainFrame& frame = *app.mainFrame();
    frame.resize(1400, 800);
    (void)QTest::qWaitForWindowExposed(&frame);
    (void)QTest::qWaitFor([&] { return !frame.GetEditorPane()->isLoading(); }, 120000);
    CRichEditorView& first = *frame.GetEditorPane();
    first.setFocus();
    QTextCursor middle(first.document()->findBlockByNumber(50000));
    first.setTextCursor(middle);
    settle();

    std::vector<std::unique_ptr<PaintWait>> onePaint;
    onePaint.push_back(std::make_unique<PaintWait>(first.viewport()));
    double one = 0, split = 0;
    for (auto _ : state) {
        const double t = keystroke(first, {&first}, onePaint, 'x');
        one += t;
        state.SetIterationTime(t);
    }
    frame.router().execute(ids::ID_VIEW_SPLIT_SCRIPT);
    CRichEditorView& second = *frame.secondView();
    // Its own caret a few lines above, on the same screen.
    second.setTextCursor(QTextCursor(first.document()->findBlockByNumber(49995)));
    second.centerCursor();
    first.setFocus();
    settle();
    std::vector<std::unique_ptr<PaintWait>> bothPaint;
    bothPaint.push_back(std::make_unique<PaintWait>(first.viewport()));
    bothPaint.push_back(std::make_unique<PaintWait>(second.viewport()));
    for (int i = 0; i < int(state.iterations()); ++i)
        split += keystroke(first, {&first, &second}, bothPaint, 'x');
    const double n = double(state.iterations());
    state.counters["one_view_us"] = one / n * 1e6;
    state.counters["split_us"] = split / n * 1e6;
    state.counters["split_ratio"] = split / one;
    frame.document()->setModifiedFlag(false);
}
BENCHMARK(KeystrokeSplitVsOneView)->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);

struct Opened {
    double ms;
    double heap;
};

// The first window of a start, to the first paint of its script; its heap
// once its lists are in.
Opened firstWindow(Setting& setting, std::unique_ptr<CTollivarApp>& app)
{
    const double heapBefore = heapInUse();
    const auto start = BenchClock::now();
    app = std::make_unique<CTollivarApp>(setting.profile, setting.prompts);
    app->InitInstance({});
    CMainFrame& frame = *app->mainFrame();
    PaintWait script(frame.GetEditorPane()->viewport());
    script.untilPainted();
    const double ms = secondsSince(start) * 1e3;
    (void)waitForReferenceLoads(*frame.GetReferencePane());
    settle();
    return {ms, heapInUse() - heapBefore};
}

// New Window in a run whose lists are in, to the first paint of its script.
Opened secondWindow(CTollivarApp& app)
{
    CMainFrame& from = *app.mainFrame();
    const double heapBefore = heapInUse();
    const auto start = BenchClock::now();
    from.router().execute(ids::ID_WINDOW_NEW);
    CMainFrame& frame = *app.windows().windows().back().frame;
    PaintWait script(frame.GetEditorPane()->viewport());
    script.untilPainted();
    const double ms = secondsSince(start) * 1e3;
    settle();
    return {ms, heapInUse() - heapBefore};
}

void SecondWindowVsFirstWithoutData(benchmark::State& state)
{
    double firstMs = 0, secondMs = 0, secondHeap = 0;
    Setting withData(true);
    std::unique_ptr<CTollivarApp> loaded;
    const double firstHeap = firstWindow(withData, loaded).heap;
    for (auto _ : state) {
        Setting bare(false);
        std::unique_ptr<CTollivarApp> app;
        const Opened first = firstWindow(bare, app);
        app.reset();
        settle();
        const Opened second = secondWindow(*loaded);
        firstMs += first.ms;
        secondMs += second.ms;
        secondHeap += second.heap;
        state.SetIterationTime(second.ms / 1e3);
        // The new window goes again, so that each opens beside the same one.
        loaded->windows().windows().back().frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const double n = double(state.iterations());
    state.counters["first_ms"] = firstMs / n;
    state.counters["second_ms"] = secondMs / n;
    state.counters["open_ratio"] = secondMs / firstMs;
    state.counters["first_heap_kib"] = firstHeap / 1024;
    state.counters["second_heap_kib"] = secondHeap / n / 1024;
    state.counters["heap_ratio"] = secondHeap / n / firstHeap;
}
BENCHMARK(SecondWindowVsFirstWithoutData)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
