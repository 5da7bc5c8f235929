// Opening and saving a 10 MiB script, against reading and writing the same
// bytes by hand into and out of a bare QPlainTextEdit.
#include "bench_support.h"
#include "paint_wait.h"
#include "script_text.h"

#include "document/tollivar_doc.h"
#include "editor/rich_editor_view.h"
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
