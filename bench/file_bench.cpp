// Opening and saving a 10 MiB script, against reading and writing the same
// bytes by hand into and out of a bare QPlainTextEdit; the first screen of a
// large script against reading and decoding it.
#include "bench_support.h"
#include "paint_wait.h"
#include "support/script_text.h"

#include "platform/colour.h"
#include "document/script_buffer.h"
#include "document/disk_file_watch.h"
#include "document/tollivar_doc.h"
#include "editor/rich_editor_view.h"
#include "platform/control_text.h"
#include "platform/profile.h"
#include "platform/recent_files.h"
#include "platform/scripted_prompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

using Clock = BenchClock;

// A shown editor with its document, as the program has them.
struct EditorHost {
    QTemporaryDir dir;
    Profile profile{dir.filePath(QStringLiteral("tollivar.ini"))};
    ScriptedPrompts prompts;
    RecentFiles recent{profile};
    CTollivarDoc document{prompts, recent};
    CRichEditorView view{document.buffer(), profile, prompts};

    EditorHost()
    {
        QObject::connect(&document, &CTollivarDoc::initialUpdateDue, &view, &CRichEditorView::OnInitialUpdate);
        view.colorizeTimer().stop();
        view.resize(800, 600);
        view.show();
        (void)QTest::qWaitForWindowExposed(&view);
    }
};

struct BareHost {
    QPlainTextEdit edit;
    BareHost()
    {
        edit.resize(800, 600);
        edit.show();
        (void)QTest::qWaitForWindowExposed(&edit);
    }
};

// A script file as the program writes one: the mark, then UTF-16 LE.
QString writeUnicodeFile(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("\xFF\xFE", 2);
    file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return path;
}

QString writeScriptFile(const QString& folder)
{
    const QString text = makeScript(120000, true).replace(u'\n', QStringLiteral("\r\n"));
    return writeUnicodeFile(folder + QStringLiteral("/big_script.txt"), text);
}

void OpenScriptVsBareRead(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeScriptFile(dir.path());
    double ours = 0, baseline = 0, oursHeap = 0, baselineHeap = 0;
    for (auto _ : state) {
        {
            auto host = std::make_unique<EditorHost>();
            PaintWait paints(host->view.viewport());
            QCoreApplication::processEvents();
            const double before = heapInUse();
            const auto start = Clock::now();
            host->document.openDocumentFile(path);
            // Until the whole text is in.
            while (host->view.isLoading())
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            paints.untilPainted();
            const double t = secondsSince(start);
            oursHeap += heapInUse() - before;
            ours += t;
            state.SetIterationTime(t);
        }
        {
            auto host = std::make_unique<BareHost>();
            PaintWait paints(host->edit.viewport());
            QCoreApplication::processEvents();
            const double before = heapInUse();
            const auto start = Clock::now();
            {
                QFile file(path);
                file.open(QIODevice::ReadOnly);
                const QByteArray bytes = file.readAll();
                host->edit.setPlainText(QString::fromUtf16(
                    reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2));
            }
            paints.untilPainted();
            baseline += secondsSince(start);
            baselineHeap += heapInUse() - before;
        }
    }
    const double n = double(state.iterations());
    state.counters["open_ms"] = ours / n * 1e3;
    state.counters["bare_read_ms"] = baseline / n * 1e3;
    state.counters["ratio"] = ours / baseline;
    state.counters["open_heap_MiB"] = oursHeap / n / (1 << 20);
    state.counters["bare_heap_MiB"] = baselineHeap / n / (1 << 20);
    state.counters["heap_ratio"] = oursHeap / baselineHeap;
}
BENCHMARK(OpenScriptVsBareRead)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Heap in use with the blocks malloc maps for large requests, which
// uordblks leaves out: a text of this size lives in those.
double heapWithMapped()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// Resident set size and its peak, in bytes.
double residentKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// Starts a new peak of the resident set (Linux 4.0 on).
bool resetResidentPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

struct LoadFigures {
    double seconds = 0, heap = 0, settledHeap = 0, peakResident = 0;
};

// From the start of `load` to the first paint; the heap then, and once the
// events the load left behind have run, and the resident peak until then.
// Free memory goes back to the system first, so that one side does not
// reuse pages the other touched.
template <typename Load>
LoadFigures measureLoad(QWidget* viewport, Load&& load)
{
    PaintWait paints(viewport);
    QCoreApplication::processEvents();
    LoadFigures figures;
    malloc_trim(0);
    const double heapBefore = heapWithMapped();
    const double residentBefore = residentKiB("VmRSS:");
    const bool peakKnown = resetResidentPeak();
    const auto start = Clock::now();
    load();
    paints.untilPainted();
    figures.seconds = secondsSince(start);
    figures.heap = heapWithMapped() - heapBefore;
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
    figures.settledHeap = heapWithMapped() - heapBefore;
    figures.peakResident = peakKnown ? (residentKiB("VmHWM:") - residentBefore) * 1024 : 0;
    return figures;
}

// A script at the limit made of one-character lines: Qt's cost per line
// against ours on top of it, the bare widget given the same text.
void OpenOneCharacterLinesVsBareWidget(benchmark::State& state)
{
    QTemporaryDir dir;
    // Each line a character and a break, the last without: one position short
    // of the limit, the nearest these lines come to it.
    const int lines = qtext::kTextLimit / 2;
    QString text;
    text.reserve(qsizetype(lines) * 3);
    for (int i = 0; i < lines; ++i) {
        if (i > 0)
            text += QStringLiteral("\r\n");
        text += QChar(u'a' + i % 26);
    }
    const QString path = dir.filePath(QStringLiteral("one_character_lines.txt"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("\xFF\xFE", 2);
        file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }
    text = QString();
    LoadFigures ours, bare;
    for (auto _ : state) {
        {
            auto host = std::make_unique<EditorHost>();
            // Until the whole text is in, as the bare widget's figure is.
            const LoadFigures f = measureLoad(host->view.viewport(), [&] {
                host->document.openDocumentFile(path);
                while (host->view.isLoading())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            });
            if (host->view.document()->blockCount() != lines || !host->prompts.messages.isEmpty()) {
                state.SkipWithError("the script was not loaded whole");
                return;
            }
            ours.seconds += f.seconds;
            ours.heap += f.heap;
            ours.settledHeap += f.settledHeap;
            ours.peakResident += f.peakResident;
            state.SetIterationTime(f.seconds);
        }
        {
            auto host = std::make_unique<BareHost>();
            host->edit.setLineWrapMode(QPlainTextEdit::NoWrap); // as ours
            const LoadFigures f = measureLoad(host->edit.viewport(), [&] {
                QFile file(path);
                file.open(QIODevice::ReadOnly);
                const QByteArray bytes = file.readAll();
                host->edit.setPlainText(QString::fromUtf16(
                    reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2));
            });
            bare.seconds += f.seconds;
            bare.heap += f.heap;
            bare.settledHeap += f.settledHeap;
            bare.peakResident += f.peakResident;
        }
    }
    const double n = double(state.iterations());
    state.counters["lines"] = lines;
    state.counters["open_s"] = ours.seconds / n;
    state.counters["bare_s"] = bare.seconds / n;
    state.counters["ratio"] = ours.seconds / bare.seconds;
    state.counters["open_heap_MiB"] = ours.heap / n / (1 << 20);
    state.counters["bare_heap_MiB"] = bare.heap / n / (1 << 20);
    state.counters["heap_ratio"] = ours.heap / bare.heap;
    state.counters["open_settled_heap_MiB"] = ours.settledHeap / n / (1 << 20);
    state.counters["bare_settled_heap_MiB"] = bare.settledHeap / n / (1 << 20);
    state.counters["settled_heap_ratio"] = ours.settledHeap / bare.settledHeap;
    state.counters["open_peak_rss_MiB"] = ours.peakResident / n / (1 << 20);
    state.counters["bare_peak_rss_MiB"] = bare.peakResident / n / (1 << 20);
    state.counters["peak_rss_ratio"] = bare.peakResident > 0 ? ours.peakResident / bare.peakResident : 0;
}
BENCHMARK(OpenOneCharacterLinesVsBareWidget)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);
// A script with CR LF between its lines, of `size` code units after the mark
// or, with `positions`, of `size` control positions (CR LF counting once).
QString writeScriptOfSize(const QString& folder, qsizetype size, bool positions)
{
    QString text = makeScript(int(size / 30), true);
    while (text.size() < size)
        text += u'\n' + makeScript(4000, true);
    text.truncate(size);
    text.replace(u'\n', QStringLiteral("\r\n"));
    if (!positions)
        text.truncate(text.endsWith(u'\r') ? size - 1 : size);
    return writeUnicodeFile(folder + QStringLiteral("/script_%1.txt").arg(size), text);
}

// Counts paints of the view that show line 0's first word in the keyword
// colour, and the longest time between two ticks of a 10 ms timer.
class ColouredPaints : public QObject {
public:
    explicit ColouredPaints(CRichEditorView& view) : m_view(view)
    {
        view.viewport()->installEventFilter(this);
        m_tick.setInterval(10);
        connect(&m_tick, &QTimer::timeout, this, [this] { m_longest = std::max(m_longest, secondsSince(m_lastTick)); m_lastTick = Clock::now(); });
        m_lastTick = Clock::now();
        m_tick.start();
    }
    bool colouredPaintSeen() const { return m_coloured; }
    Clock::time_point colouredAt() const { return m_colouredAt; }
    double longestPause() const { return std::max(m_longest, secondsSince(m_lastTick)); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_coloured && m_view.colourAt(0).foreground == rgb(0, 0, 255)) {
            m_coloured = true;
            m_colouredAt = Clock::now();
        }
        return false;
    }

private:
    CRichEditorView& m_view;
    QTimer m_tick;
    Clock::time_point m_lastTick;
    double m_longest = 0;
    bool m_coloured = false;
    Clock::time_point m_colouredAt;
};

// From the open to the end of the first paint that shows the screen
// coloured, against reading and decoding the same file by hand plus one
// paint of the screen; the goal is at most 1.5 times the read and decode
// plus that paint. Also: until the text can be edited, until it is all in, and the longest
// the event loop stood still meanwhile.
void FirstColouredScreenVsReadAndDecode(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeScriptOfSize(dir.path(), state.range(0), state.range(1) != 0);
    double first = 0, opening = 0, editable = 0, allIn = 0, readDecode = 0, paint = 0, pause = 0;
    for (auto _ : state) {
        {
            const auto start = Clock::now();
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            const QByteArray bytes = file.readAll();
            const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                                    (bytes.size() - 2) / 2);
            benchmark::DoNotOptimize(text.size());
            readDecode += secondsSince(start);
        }
        auto host = std::make_unique<EditorHost>();
        host->view.setColorizing(true);
        host->view.colorizeTimer().start(); // as in the program: the tick may colour too
        PaintWait paints(host->view.viewport());
        QCoreApplication::processEvents();
        ColouredPaints watch(host->view);
        const auto start = Clock::now();
        host->document.openDocumentFile(path);
        const double opened = secondsSince(start);
        for (int guard = 0; !watch.colouredPaintSeen() && guard < 1000000; ++guard)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        // The paint itself is added below, measured apart: the loop above
        // may take a part of the load in after the paint.
        const double t = std::chrono::duration<double>(watch.colouredAt() - start).count();
        first += t;
        opening += opened;
        // The first part in, the text can be edited.
        editable += host->view.isReadOnly() ? 0.0 : opened;
        while (host->view.isLoading())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        paints.untilPainted();
        allIn += secondsSince(start);
        pause += watch.longestPause();

        // What the end of the load leaves to the first events after it (the
        // search copy read whole) is no part of one paint.
        QTest::qWait(100);
        const auto p = Clock::now();
        host->view.viewport()->update();
        paints.untilPainted();
        const double painted = secondsSince(p);
        paint += painted;
        first += painted;
        state.SetIterationTime(t + painted);
    }
    const double n = double(state.iterations());
    state.counters["first_screen_ms"] = first / n * 1e3;
    state.counters["read_decode_ms"] = readDecode / n * 1e3;
    state.counters["paint_ms"] = paint / n * 1e3;
    state.counters["goal_ratio"] = first / (1.5 * readDecode + paint); // at most 1 meets the goal
    state.counters["open_call_ms"] = opening / n * 1e3;
    state.counters["editable_ms"] = editable / n * 1e3;
    state.counters["all_in_ms"] = allIn / n * 1e3;
    state.counters["longest_pause_ms"] = pause / n * 1e3;
}
// A 10 MiB file, and one at the text limit.
BENCHMARK(FirstColouredScreenVsReadAndDecode)
    ->Args({(10 << 20) / 2 - 1, 0})
    ->Args({10'485'760, 1})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// A script of one line of 5,000,000 characters opened in the shown editor,
// colouring on, until the first paint that shows the line coloured at the
// caret, against reading, decoding and putting it into a bare QPlainTextEdit
// without wrapping in the same font, until its first paint.
void OpenFiveMillionCharacterLineVsBareWidget(benchmark::State& state)
{
    constexpr double kGoal = 1.2;
    QTemporaryDir dir;
    const QString path = writeUnicodeFile(dir.filePath(QStringLiteral("long_line.txt")), makeLongLine(5000000));
    // A blink of the caret on a line this long costs as much as a paint, and
    // would land in the time.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    double ours = 0, bare = 0;
    for (auto _ : state) {
        QFont font;
        {
            auto host = std::make_unique<EditorHost>();
            host->view.setColorizing(true);
            host->view.OnInitialUpdate(); // the font, as the program sets it at start
            font = host->view.font();
            ColouredPaints watch(host->view);
            QCoreApplication::processEvents();
            const auto start = Clock::now();
            host->document.openDocumentFile(path);
            for (int guard = 0; (host->view.isLoading() || !watch.colouredPaintSeen()) && guard < 1000000; ++guard)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            const double t = std::chrono::duration<double>(watch.colouredAt() - start).count();
            if (!watch.colouredPaintSeen() || host->view.document()->characterCount() != 5000001) {
                state.SkipWithError("the line was not opened and shown coloured");
                break;
            }
            ours += t;
            state.SetIterationTime(t);
        }
        {
            auto host = std::make_unique<BareHost>();
            host->edit.setLineWrapMode(QPlainTextEdit::NoWrap);
            host->edit.setFont(font);
            PaintWait paints(host->edit.viewport());
            QCoreApplication::processEvents();
            const auto start = Clock::now();
            {
                QFile file(path);
                file.open(QIODevice::ReadOnly);
                const QByteArray bytes = file.readAll();
                host->edit.setPlainText(QString::fromUtf16(
                    reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2));
            }
            paints.untilPainted();
            bare += secondsSince(start);
        }
    }
    QApplication::setCursorFlashTime(flashTime);
    const double n = double(state.iterations());
    state.counters["open_ms"] = ours / n * 1e3;
    state.counters["bare_ms"] = bare / n * 1e3;
    state.counters["ratio"] = ours / bare;
    state.counters["goal"] = kGoal;
    state.counters["meets_goal"] = ours / bare <= kGoal;
}
BENCHMARK(OpenFiveMillionCharacterLineVsBareWidget)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

bool writeSyncRename(const QString& folder, const QByteArray& bytes)
{
    const QByteArray temp = QFile::encodeName(folder + QStringLiteral("/.baseline.tmp"));
    const QByteArray final = QFile::encodeName(folder + QStringLiteral("/baseline.txt"));
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fdatasync(fd) == 0;
    ::close(fd);
    return ok && std::rename(temp.constData(), final.constData()) == 0;
}

struct SaveFigures {
    double ours = 0, baseline = 0;
};

// Saves the shown script `times` times, each against writing its bytes by
// hand. With `asInUse`, the events a save leaves behind run before anything
// else is written, until the watch on the file has looked at what the save
// wrote, as they always do between an author's saves; and each side writes
// after the same rest, since a synced write depends on how long the disk
// rested before it (here the baseline took nearly twice as long after half
// a second as after 20 ms). Without, each save follows the last at once, so
// that its check before writing must read the file again.
SaveFigures timeSaves(benchmark::State& state, EditorHost& host, const QString& baselineFolder,
                      const QByteArray& bytes, int times, bool asInUse)
{
    // Less than an author leaves between two saves.
    static constexpr std::chrono::milliseconds kRest{500};
    const auto restFrom = [](Clock::time_point from) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(kRest - (Clock::now() - from));
        if (left.count() > 0)
            QTest::qWait(int(left.count()));
    };
    SaveFigures figures;
    const DiskFileWatch& watch = host.document.diskWatch();
    for (int i = 0; i < times; ++i) {
        host.document.setModifiedFlag(true);
        auto start = Clock::now();
        host.document.fileSave();
        const double t = secondsSince(start);
        figures.ours += t;
        if (asInUse) {
            state.SetIterationTime(t);
            const auto saved = Clock::now();
            // A look once the file clock has moved on past the write, or none
            // where the stat could tell at once.
            if (!QTest::qWaitFor([&] { return !watch.isSettling() && !watch.isHashing(); }, 10000))
                state.SkipWithError("the watch never looked at the saved file");
            restFrom(saved);
        }

        start = Clock::now();
        writeSyncRename(baselineFolder, bytes);
        figures.baseline += secondsSince(start);
        if (asInUse)
            restFrom(Clock::now());
    }
    return figures;
}

void SaveScriptVsWriteSyncRename(benchmark::State& state)
{
    EditorHost host;
    const QString path = writeScriptFile(host.dir.path());
    host.document.openDocumentFile(path);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    // Apart, so that the watch on the script's folder does not see the
    // baseline's writes.
    QTemporaryDir baselineDir;
    double textOnly = 0, rawOnly = 0;
    SaveFigures inUse, backToBack;
    for (auto _ : state) {
        {
            const auto s = Clock::now();
            {
                const auto r = Clock::now();
                const QString raw = host.view.document()->toRawText();
                benchmark::DoNotOptimize(raw.size());
                rawOnly += secondsSince(r);
            }
            std::size_t total = 0;
            host.document.buffer().windowTextChunks([&](std::u16string_view c) { total += c.size(); return true; });
            benchmark::DoNotOptimize(total);
            textOnly += secondsSince(s);
        }
        const SaveFigures f = timeSaves(state, host, baselineDir.path(), bytes, 1, true);
        inUse.ours += f.ours;
        inUse.baseline += f.baseline;
    }
    backToBack = timeSaves(state, host, baselineDir.path(), bytes, int(state.iterations()), false);
    if (!host.prompts.messages.isEmpty() || !host.prompts.questions.isEmpty())
        state.SkipWithError("saving failed or asked");
    const double n = double(state.iterations());
    state.counters["save_ms"] = inUse.ours / n * 1e3;
    state.counters["window_text_ms"] = textOnly / n * 1e3;
    state.counters["raw_text_ms"] = rawOnly / n * 1e3;
    state.counters["write_sync_rename_ms"] = inUse.baseline / n * 1e3;
    state.counters["ratio"] = inUse.ours / inUse.baseline; // the goal: at most 1.2
    state.counters["back_to_back_save_ms"] = backToBack.ours / n * 1e3;
    state.counters["back_to_back_ratio"] = backToBack.ours / backToBack.baseline;
}
BENCHMARK(SaveScriptVsWriteSyncRename)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
