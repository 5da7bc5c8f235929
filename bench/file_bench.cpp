// Opening and saving a 10 MiB script, against reading and writing the same
// bytes by hand into and out of a bare QPlainTextEdit.
#include "bench_support.h"
#include "paint_wait.h"
#include "script_text.h"

#include "document/tollivar_doc.h"
#include "editor/rich_editor_view.h"
#include "platform/control_text.h"
#include "platform/profile.h"
#include "platform/recent_files.h"
#include "platform/scripted_prompts.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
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
    CRichEditorView view{profile, prompts};
    CTollivarDoc document{prompts, recent, [this] { return &view; }};

    EditorHost()
    {
        view.colorizeTimer().stop();
        view.resize(800, 600);
        view.show();
        (void)QTest::qWaitForWindowExposed(&view);
        document.setText(view.document());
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

QString writeScriptFile(const QString& folder)
{
    const QString text = makeScript(120000, true).replace(u'\n', QStringLiteral("\r\n"));
    const QString path = folder + QStringLiteral("/big_script.txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("\xFF\xFE", 2);
    file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return path;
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
            const LoadFigures f = measureLoad(host->view.viewport(), [&] { host->document.openDocumentFile(path); });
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

void SaveScriptVsWriteSyncRename(benchmark::State& state)
{
    EditorHost host;
    const QString path = writeScriptFile(host.dir.path());
    host.document.openDocumentFile(path);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    double ours = 0, baseline = 0, textOnly = 0, rawOnly = 0;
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
            host.view.windowTextChunks([&](std::u16string_view c) { total += c.size(); return true; });
            benchmark::DoNotOptimize(total);
            textOnly += secondsSince(s);
        }
        host.document.setModifiedFlag(true);
        auto start = Clock::now();
        host.document.fileSave();
        const double t = secondsSince(start);
        ours += t;
        state.SetIterationTime(t);

        start = Clock::now();
        writeSyncRename(host.dir.path(), bytes);
        baseline += secondsSince(start);
    }
    if (!host.prompts.messages.isEmpty())
        state.SkipWithError("saving failed");
    const double n = double(state.iterations());
    state.counters["save_ms"] = ours / n * 1e3;
    state.counters["window_text_ms"] = textOnly / n * 1e3;
    state.counters["raw_text_ms"] = rawOnly / n * 1e3;
    state.counters["write_sync_rename_ms"] = baseline / n * 1e3;
    state.counters["ratio"] = ours / baseline;
}
BENCHMARK(SaveScriptVsWriteSyncRename)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
