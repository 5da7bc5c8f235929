// Find in Files over a folder of 1,000 scripts of 100 KiB each, the files in
// the page cache: the whole search with its results on the GUI thread,
// against reading, decoding and searching the same files one after the
// other on one thread. Besides, the time to the first result and the
// longest the GUI thread went without serving a 1 ms timer meanwhile.
// Check Folder over the same folder the same way, against reading, decoding
// and tokenizing the files in a plain loop.
#include "bench_support.h"
#include "support/script_text.h"

#include "document/script_check.h"
#include "document/script_loading.h"
#include "document/text_lines.h"
#include "document/tokenizer.h"
#include "document/unicode_text_file.h"
#include "find_in_files/folder_search.h"
#include "find_in_files/text_matcher.h"
#include "platform/scripted_prompts.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kFiles = 1000;
constexpr int kFileBytes = 100 * 1024;
constexpr int kHitsPerFile = 3;
const QString kFindWhat = QStringLiteral("@iron_sword");

// The folder, written once for every row that uses it.
class ScriptFolder {
public:
    static const ScriptFolder& get()
    {
        static const ScriptFolder folder;
        return folder;
    }
    QString path() const { return m_dir.path(); }
    const QStringList& files() const { return m_files; }

private:
    ScriptFolder()
    {
        const QStringList shapes = makeScript(400, true).split(u'\n');
        for (int f = 0; f < kFiles; ++f) {
            QString text;
            int line = 0;
            // Units after the mark; the hits spread through the file, each
            // class with a name of its own, as a script's classes have.
            while (text.size() * 2 + 2 < kFileBytes - 200) {
                const bool hit = line % 700 == 350 && line / 700 < kHitsPerFile;
                const QString& shape = shapes.at(line % shapes.size());
                if (hit)
                    text += QStringLiteral("\t\t\t\tGiveItem1(talker, @iron_sword, 1);");
                else if (shape.startsWith(QStringLiteral("class ")))
                    text += QStringLiteral("class guard_%1 : citizen").arg(line);
                else
                    text += shape;
                text += QStringLiteral("\r\n");
                ++line;
            }
            const QString file = m_dir.filePath(QStringLiteral("npc/group%1/npc_%2.txt").arg(f / 100).arg(f, 4, 10, QChar(u'0')));
            QDir().mkpath(QFileInfo(file).absolutePath());
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly))
                continue;
            out.write("\xFF\xFE", 2);
            out.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            m_files << file;
        }
        m_files.sort();
        // Warm: every byte read once before any row is timed.
        for (const QString& file : m_files) {
            QFile in(file);
            if (in.open(QIODevice::ReadOnly))
                in.readAll();
        }
    }

    QTemporaryDir m_dir;
    QStringList m_files;
};

// The plain loop: each file read and decoded by the one reader, then searched.
int plainLoop(const QStringList& files, TextMatcher& matcher)
{
    ScriptedPrompts unheard;
    std::atomic<bool> cancel{false};
    int hits = 0;
    std::u16string text;
    for (const QString& file : files) {
        if (ReadUnicodeText(file, unheard, kUnitsLoaded, text).result != UnicodeTextRead::Complete)
            continue;
        matcher.findAll(text, cancel, [&hits](TextHit) { return ++hits, true; });
    }
    return hits;
}

// The other plain loop: each file read and decoded, then every line split
// into the colouring's tokens.
long tokenizingLoop(const QStringList& files)
{
    ScriptedPrompts unheard;
    long sum = 0;
    std::u16string text;
    for (const QString& file : files) {
        if (ReadUnicodeText(file, unheard, kUnitsLoaded, text).result != UnicodeTextRead::Complete)
            continue;
        forEachLine(text, [&sum](std::u16string_view line) {
            for (int pos = 0;;) {
                const Token token = GetNextToken(line, pos);
                if (token.empty())
                    break;
                sum += token.end;
                pos = token.end + 1;
            }
        });
    }
    return sum;
}

// Lists of the sizes a game's have, holding every name the folder's scripts
// use but @iron_sword.
GameNameSets someNames()
{
    std::vector<std::u16string> items{u"@small_potion"}, npcs,
        pages{u"\"guard_warrior001.htm\"", u"\"guard_warrior002.htm\""};
    for (int i = 0; i < 3000; ++i) {
        const std::string n = std::to_string(i);
        const std::u16string number(n.begin(), n.end());
        items.push_back(u"@item_" + number);
        npcs.push_back(u"@npc_" + number);
        pages.push_back(u"\"page_" + number + u".htm\"");
    }
    return {WordSet(items.begin(), items.end()), WordSet(npcs.begin(), npcs.end()),
            WordSet(pages.begin(), pages.end())};
}

struct SearchRun {
    double seconds = 0;
    double firstResult = 0;
    double longestStall = 0;
    int hits = 0;
};

// Times what `launch` starts on `search`, from its start to its end.
SearchRun timeRun(FolderSearch& search, const std::function<void()>& launch)
{
    SearchRun run;
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    BenchClock::time_point last;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        run.longestStall = std::max(run.longestStall, secondsSince(last));
        last = BenchClock::now();
    });
    std::optional<double> first;
    const BenchClock::time_point start = BenchClock::now();
    const auto a = QObject::connect(&search, &FolderSearch::resultsArrived, [&](const std::vector<FileResult>&) {
        if (!first)
            first = secondsSince(start);
    });
    const auto b = QObject::connect(&search, &FolderSearch::finished, [&](const FindSummary& summary) {
        run.seconds = secondsSince(start);
        run.hits = summary.hits;
        loop.quit();
    });
    last = BenchClock::now();
    tick.start();
    launch();
    loop.exec();
    run.longestStall = std::max(run.longestStall, secondsSince(last));
    QObject::disconnect(a);
    QObject::disconnect(b);
    run.firstResult = first.value_or(run.seconds);
    return run;
}

void FindInFilesVsPlainLoop(benchmark::State& state)
{
    const ScriptFolder& folder = ScriptFolder::get();
    FindInFilesOptions options;
    options.text.findWhat = kFindWhat;
    options.text.wholeWord = state.range(0) != 0;
    options.text.regularExpression = state.range(1) != 0;
    if (options.text.regularExpression)
        options.text.findWhat = QStringLiteral("@iron_\\w+");
    options.folder = folder.path();
    std::optional<TextMatcher> matcher = TextMatcher::make(options.text, nullptr);
    FolderSearch search;
    double ours = 0, loop = 0, first = 0, stall = 0;
    int hits = 0, loopHits = 0;
    for (auto _ : state) {
        const BenchClock::time_point start = BenchClock::now();
        loopHits = plainLoop(folder.files(), *matcher);
        const double baseline = secondsSince(start);
        const SearchRun run = timeRun(search, [&] { search.start(options); });
        hits = run.hits;
        state.SetIterationTime(run.seconds);
        ours += run.seconds;
        loop += baseline;
        first = std::max(first, run.firstResult);
        stall = std::max(stall, run.longestStall);
    }
    const double n = double(state.iterations());
    state.counters["files"] = double(folder.files().size());
    state.counters["threads"] = QThread::idealThreadCount();
    state.counters["hits"] = hits;
    state.counters["loop_hits"] = loopHits;
    state.counters["find_in_files_ms"] = ours / n * 1e3;
    state.counters["plain_loop_ms"] = loop / n * 1e3;
    state.counters["ratio"] = ours / loop;
    state.counters["worst_first_result_ms"] = first * 1e3;
    state.counters["worst_gui_stall_ms"] = stall * 1e3;
}
BENCHMARK(FindInFilesVsPlainLoop)
    ->ArgNames({"whole_word", "regex"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

namespace {

void CheckFolderVsTokenizingLoop(benchmark::State& state)
{
    const ScriptFolder& folder = ScriptFolder::get();
    FindInFilesOptions options;
    options.folder = folder.path();
    const GameNameSets names = someNames();
    FolderSearch search;
    double ours = 0, loop = 0, first = 0, stall = 0;
    int problems = 0;
    for (auto _ : state) {
        const BenchClock::time_point start = BenchClock::now();
        benchmark::DoNotOptimize(tokenizingLoop(folder.files()));
        const double baseline = secondsSince(start);
        const SearchRun run = timeRun(search, [&] { search.startCheck(options, names); });
        problems = run.hits;
        state.SetIterationTime(run.seconds);
        ours += run.seconds;
        loop += baseline;
        first = std::max(first, run.firstResult);
        stall = std::max(stall, run.longestStall);
    }
    const double n = double(state.iterations());
    state.counters["files"] = double(folder.files().size());
    state.counters["threads"] = QThread::idealThreadCount();
    state.counters["problems"] = problems;
    state.counters["check_folder_ms"] = ours / n * 1e3;
    state.counters["plain_loop_ms"] = loop / n * 1e3;
    state.counters["ratio"] = ours / loop;
    state.counters["worst_first_result_ms"] = first * 1e3;
    state.counters["worst_gui_stall_ms"] = stall * 1e3;
}
BENCHMARK(CheckFolderVsTokenizingLoop)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
