// Replace All and F3 in a 10 MiB script, against bare Qt and the standard
// library doing the same work.
#include "bench_support.h"
#include "paint_wait.h"
#include "support/run_command.h"
#include "support/script_text.h"

#include "platform/colour.h"
#include "document/script_buffer.h"
#include "editor/editor_ids.h"
#include "editor/find_dialog.h"
#include "editor/find_replace.h"
#include "editor/rich_editor_view.h"
#include "platform/control_text.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"
#include "platform/wide_ctype.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// With the blocks malloc takes from the system for large requests, which
// uordblks leaves out.
double heapWithMapped()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

constexpr int kTextUnits = 10 * 1024 * 1024 / 2; // 10 MiB of UTF-16
constexpr int kHits = 100000;
const QString kPattern = QStringLiteral("fnQuest");

// Script lines making 10 MiB; `hits` of them, spread evenly, name kPattern
// once. With one hit it sits 100 lines before the end.
QString makeText(int hits)
{
    const QStringList shapes = makeScript(1000, true).split(u'\n');
    const QString hitLine = QStringLiteral("\t\t\t\tShowPage(talker, fnQuest);");
    QStringList out;
    // Twice: the second time with the line count the first one gave.
    qsizetype lines = kTextUnits / 25;
    for (int round = 0; round < 2; ++round) {
        out.clear();
        qsizetype size = 0;
        for (qsizetype i = 0; i < lines; ++i) {
            const bool hit = hits == 1 ? i == lines - 100 : (i * hits) % lines < hits;
            out << (hit ? hitLine : shapes.at(i % shapes.size()));
            size += out.last().size() + 1;
        }
        lines = qsizetype(double(lines) * kTextUnits / double(size));
    }
    return out.join(u'\n');
}

std::u16string_view unitsOf(const QString& s)
{
    return qtext::units(s);
}

struct ViewHost {
    QTemporaryDir dir;
    Profile profile{dir.filePath(QStringLiteral("tollivar.ini"))};
    ScriptedPrompts prompts;
    ScriptBuffer buffer;
    CRichEditorView view{buffer, profile, prompts};

    ViewHost()
    {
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
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        edit.show();
        (void)QTest::qWaitForWindowExposed(&edit);
    }
    void load(const QString& text)
    {
        edit.setPlainText(text);
        edit.setTextCursor(QTextCursor(edit.document()));
        QCoreApplication::processEvents();
    }
};

const Colour kMarked = rgb(0, 0, 255);

// The longest the event loop went without serving a 10 ms timer, from now on.
class LongestPause : public QObject {
public:
    LongestPause()
    {
        m_tick.setInterval(10);
        connect(&m_tick, &QTimer::timeout, this, [this] {
            m_longest = std::max(m_longest, secondsSince(m_last));
            m_last = BenchClock::now();
        });
        m_last = BenchClock::now();
        m_tick.start();
    }
    double seconds() const { return std::max(m_longest, secondsSince(m_last)); }

private:
    QTimer m_tick;
    BenchClock::time_point m_last;
    double m_longest = 0;
};

// From the Replace All button to the paint after its last change: one undo
// step, the caret after the last replacement, the colours outside the
// changed range kept. Against (a) a bare editor given the computed result
// in one edit block and (b) a bare editor editing each hit with its own
// cursor edit inside one edit block.
// `replacement` as typed in the dialog, a line break as LF.
void replaceAllVsBareEditors(benchmark::State& state, const QString& typedReplacement)
{
    const QString kReplacement = QString(typedReplacement).replace(u'\n', QChar(0x2029));
    const QString text = makeText(kHits);
    const QString raw = QString(text).replace(u'\n', QChar(0x2029));
    // The result, computed beforehand for the baselines.
    std::vector<int> hits;
    std::u16string result(unitsOf(raw));
    {
        const std::u16string_view units = unitsOf(raw);
        for (std::size_t at = units.find(unitsOf(kPattern)); at != units.npos; at = units.find(unitsOf(kPattern), at + 1))
            hits.push_back(int(at));
        for (auto it = hits.rbegin(); it != hits.rend(); ++it)
            result.replace(std::size_t(*it), std::size_t(kPattern.size()), unitsOf(kReplacement));
    }
    if (hits.size() != std::size_t(kHits)) {
        state.SkipWithError("the script does not hold the hits");
        return;
    }
    const QString expected = qtext::fromStd(result);
    const QString wholeResult = QString(expected).replace(QChar(0x2029), u'\n');
    const int caret = hits.back() + int(kHits) * int(kReplacement.size() - kPattern.size()) + int(kPattern.size());

    ViewHost ours;
    PaintWait oursPaints(ours.view.viewport());
    ours.view.setSearch(kPattern, true);
    ours.view.ShowFindReplaceDialog(false);
    FindReplaceDialog* dialog = ours.view.findDialog();
    dialog->findWhatEdit()->setText(kPattern);
    dialog->replaceWithEdit()->setText(typedReplacement);
    dialog->matchCaseBox()->setChecked(true);

    BareHost whole, perHit;
    PaintWait wholePaints(whole.edit.viewport()), perHitPaints(perHit.edit.viewport());

    double oursTime = 0, wholeTime = 0, perHitTime = 0, heap = 0, heapMapped = 0, pause = 0;
    for (auto _ : state) {
        ours.view.setPlainText(text);
        ours.view.SetRangeColor(kMarked, std::nullopt, 0, 5);
        ours.view.SetRangeColor(kMarked, std::nullopt, ours.view.textLength() - 5, ours.view.textLength());
        ours.view.setTextCursor(QTextCursor(ours.view.document()));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double before = heapInUse();
        const double beforeMapped = heapWithMapped();
        std::optional<LongestPause> gaps(std::in_place);
        auto start = BenchClock::now();
        QTest::mouseClick(dialog->replaceAllButton(), Qt::LeftButton);
        // A large Replace All goes in by parts between events.
        while (ours.view.isLoading())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        oursPaints.untilPainted();
        const double t = secondsSince(start);
        pause += gaps->seconds();
        gaps.reset();
        heap += heapInUse() - before;
        heapMapped += heapWithMapped() - beforeMapped;
        oursTime += t;
        state.SetIterationTime(t);
        const int end = ours.view.textLength();
        bool same = ours.view.document()->toRawText() == expected && ours.view.textCursor().position() == caret
            && ours.view.colourAt(0).foreground == kMarked && ours.view.colourAt(end - 1).foreground == kMarked;
        ours.view.undo(); // one undo step takes it all back
        same = same && ours.view.document()->toRawText() == raw;
        if (!same) {
            state.SkipWithError("Replace All gave another result");
            return;
        }

        whole.load(text);
        start = BenchClock::now();
        {
            QTextCursor cursor(whole.edit.document());
            cursor.beginEditBlock();
            cursor.select(QTextCursor::Document);
            cursor.insertText(wholeResult);
            cursor.endEditBlock();
            cursor.setPosition(caret);
            whole.edit.setTextCursor(cursor);
        }
        wholePaints.untilPainted();
        wholeTime += secondsSince(start);

        perHit.load(text);
        start = BenchClock::now();
        {
            QTextDocument* doc = perHit.edit.document();
            QTextCursor block(doc);
            block.beginEditBlock();
            for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
                QTextCursor cursor(doc);
                cursor.setPosition(*it);
                cursor.setPosition(*it + int(kPattern.size()), QTextCursor::KeepAnchor);
                cursor.insertText(kReplacement);
            }
            block.endEditBlock();
            QTextCursor after(doc);
            after.setPosition(caret);
            perHit.edit.setTextCursor(after);
        }
        perHitPaints.untilPainted();
        perHitTime += secondsSince(start);
    }
    const double n = double(state.iterations());
    const double textBytes = double(text.size()) * 2;
    state.counters["text_MiB"] = textBytes / (1 << 20);
    state.counters["replace_all_ms"] = oursTime / n * 1e3;
    state.counters["whole_text_ms"] = wholeTime / n * 1e3;
    state.counters["cursor_edits_ms"] = perHitTime / n * 1e3;
    state.counters["ratio_vs_whole_text"] = oursTime / wholeTime;
    state.counters["ratio_vs_cursor_edits"] = oursTime / perHitTime;
    state.counters["longest_pause_ms"] = pause / n * 1e3;
    state.counters["heap_MiB"] = heap / n / (1 << 20);
    state.counters["heap_per_text_size"] = heap / n / textBytes;
    state.counters["heap_with_mapped_per_text_size"] = heapMapped / n / textBytes;
}
// A replacement that keeps the pattern lets the view insert only what is new;
// one with nothing in common with it makes it replace each hit whole.
void ReplaceAllVsBareEditors(benchmark::State& state)
{
    replaceAllVsBareEditors(state, state.range(0) != 0 ? QStringLiteral("fnQuestLog") : QStringLiteral("questRef"));
}
BENCHMARK(ReplaceAllVsBareEditors)
    ->ArgName("keeps_pattern")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

// Each hit split over two lines: 100,000 lines more, which every table kept
// per line has to take in.
void ReplaceAllAddingLines(benchmark::State& state)
{
    replaceAllVsBareEditors(state, QStringLiteral("quest\nRef"));
}
BENCHMARK(ReplaceAllAddingLines)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// F3 with the only hit near the end, from the command to the first paint of
// the selection, against std::u16string_view::find over the text already in
// memory; without match case the baseline folds text and pattern first.
// The view keeps the copy of the text its last search took: "before" says
// what happened since: 0 nothing (F3 pressed again), 1 a character typed at
// the start of the text, 2 the whole text loaded anew (the first search).
void FindNextVsStringViewFind(benchmark::State& state)
{
    const bool matchCase = state.range(0) != 0;
    const int before = int(state.range(1));
    const QString text = makeText(1);
    const std::u16string inMemory(unitsOf(QString(text).replace(u'\n', QChar(0x2029))));
    const QString pattern = matchCase ? kPattern : kPattern.toUpper();
    const std::u16string patternUnits(unitsOf(pattern));

    ViewHost ours;
    ours.view.setPlainText(text);
    ours.view.setSearch(pattern, matchCase);
    PaintWait paints(ours.view.viewport());
    std::size_t expected = inMemory.find(unitsOf(kPattern));

    auto fold = [](std::u16string_view s) {
        std::u16string out(s.size(), u'\0');
        for (std::size_t i = 0; i < s.size(); ++i)
            out[i] = wide_ctype::toLower(s[i]);
        return out;
    };
    const std::u16string foldedText = fold(inMemory);

    double oursTime = 0, baseline = 0, findOnly = 0;
    for (auto _ : state) {
        if (before == 1) {
            QTextCursor(ours.view.document()).insertText(QStringLiteral("x"));
            ++expected;
        } else if (before == 2) {
            ours.view.setPlainText(text);
            // Qt lays a new text out as it is first shown; that is no search.
            QTextCursor end(ours.view.document());
            end.movePosition(QTextCursor::End);
            ours.view.setTextCursor(end);
            ours.view.ensureCursorVisible();
            paints.untilPainted();
        }
        ours.view.setTextCursor(QTextCursor(ours.view.document()));
        ours.view.ensureCursorVisible();
        paints.untilPainted();
        auto start = BenchClock::now();
        runCommand(ours.view, ids::ID_EDIT_FIND_NEXT);
        paints.untilPainted();
        const double t = secondsSince(start);
        oursTime += t;
        state.SetIterationTime(t);
        if (ours.view.textCursor().selectionStart() != int(expected) || ours.prompts.beeps != 0) {
            state.SkipWithError("F3 found another hit");
            return;
        }

        start = BenchClock::now();
        std::size_t hit;
        if (matchCase) {
            hit = std::u16string_view(inMemory).find(patternUnits, 1);
        } else {
            const std::u16string t2 = fold(inMemory);
            const std::u16string p2 = fold(patternUnits);
            hit = std::u16string_view(t2).find(p2, 1);
        }
        baseline += secondsSince(start);
        benchmark::DoNotOptimize(hit);

        start = BenchClock::now();
        hit = std::u16string_view(matchCase ? inMemory : foldedText).find(matchCase ? patternUnits : fold(patternUnits), 1);
        findOnly += secondsSince(start);
        benchmark::DoNotOptimize(hit);
    }
    const double n = double(state.iterations());
    state.counters["f3_ms"] = oursTime / n * 1e3;
    state.counters["string_view_find_ms"] = baseline / n * 1e3;
    state.counters["ratio"] = oursTime / baseline;
    if (!matchCase)
        state.counters["ratio_vs_find_of_folded_text"] = oursTime / findOnly;
}
BENCHMARK(FindNextVsStringViewFind)
    ->ArgNames({"match_case", "before"})
    ->ArgsProduct({{1, 0}, {0, 1, 2}})
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace
