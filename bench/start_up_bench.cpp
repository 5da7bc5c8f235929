// Start-up to the first paint of the window in Korean, against the same start
// in English, both in this run: choosing the language, loading its catalogues
// (the program's and Qt's), and making and showing the window with every text
// looked up in them. What both sides share in a real start (the process, Qt's
// platform and the fonts) is left out, so the ratio is the stricter one.
#include "bench_support.h"
#include "paint_wait.h"

#include "app/interface_language.h"
#include "app/main_frame.h"
#include "app/tollivar_app.h"
#include "editor/rich_editor_view.h"
#include "platform/profile.h"
#include "platform/scripted_prompts.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The seconds from nothing to the window's first paint, starting in the
// language a system of `systemLanguages` chooses.
double startUp(const QStringList& systemLanguages)
{
    QTemporaryDir dir;
    Profile profile(dir.filePath(QStringLiteral("tollivar.ini")));
    ScriptedPrompts prompts; // the data locations' choosers are cancelled, on both sides
    const auto start = BenchClock::now();
    const InterfaceTranslation translation(
        catalogueLanguage(storedLanguage(profile.filePath()), systemLanguages, builtInCatalogues()));
    auto app = std::make_unique<CTollivarApp>(profile, prompts);
    if (!app->InitInstance({}))
        return 0;
    PaintWait paints(app->mainFrame()->GetEditorPane()->viewport());
    paints.untilPainted();
    const double t = secondsSince(start);
    app.reset();
    QCoreApplication::processEvents(); // what the window left to delete
    return t;
}

void StartUpKoreanVsEnglish(benchmark::State& state)
{
    const QStringList korean{QStringLiteral("ko-KR"), QStringLiteral("ko")};
    const QStringList english{QStringLiteral("C")};
    // Fonts and plugins are loaded once, by whichever side goes first.
    startUp(english);
    startUp(korean);
    double ko = 0, c = 0;
    std::vector<double> ratios; // of each pair, started one just after the other
    bool koreanFirst = false;
    for (auto _ : state) {
        // Each side goes first as often as the other.
        koreanFirst = !koreanFirst;
        const double first = startUp(koreanFirst ? korean : english);
        const double second = startUp(koreanFirst ? english : korean);
        const double k = koreanFirst ? first : second, e = koreanFirst ? second : first;
        ko += k;
        c += e;
        ratios.push_back(k / e);
        state.SetIterationTime(first + second);
    }
    const double n = double(state.iterations());
    state.counters["korean_ms"] = ko / n * 1e3;
    state.counters["english_ms"] = c / n * 1e3;
    // The median pair: a pause of the machine in one start moves it little.
    std::nth_element(ratios.begin(), ratios.begin() + std::ptrdiff_t(ratios.size() / 2), ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
}
BENCHMARK(StartUpKoreanVsEnglish)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
