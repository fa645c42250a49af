#include <benchmark/benchmark.h>

#include "engine/assets/content_check.h"
#include "engine/assets/content_folders.h"
#include "engine/core.h"
#include "engine/scene/world.h"
#include "framework/ui/localisation/localization.h"

using namespace Kestrune;

namespace {

/// A sheet the size of a localised game's: mostly texts of their own, with every tenth id one of three numbered
/// alternatives of a stem.
std::string LargeSheet(int texts) {
    std::string yaml = "asset: TextSheet\n";
    for (int i = 0; i < texts; ++i) {
        const std::string id =
            i % 10 == 0 ? Format("id_cheer{0}_{1}", i / 30, i / 10 % 3 + 1) : Format("id_line{0}", i);
        yaml += Format("{0}: {EN: \"Line {1} of the sheet\", FR: \"Ligne {1} de la feuille\"}\n", id, i);
    }
    return yaml;
}

/// The game's content, with that sheet beside its own; none when it is empty, so that the difference between two sizes
/// is what the sheet costs.
void MountWithSheet(const std::string& sheet) {
    ContentFolders::Default().Mount();
    if (!sheet.empty()) Resources::AddText("Localization/Sheets/large", sheet);
}

/// What the game does when it loads a language: every sheet read, its ids and their stems gathered.
void SheetLoad(benchmark::State& state) {
    const std::string sheet = state.range(0) > 0 ? LargeSheet(static_cast<int>(state.range(0))) : "";
    for (auto _ : state) {
        const World world;
        MountWithSheet(sheet);
        Localization::SetLanguage(Language::Code::FR, true);
        benchmark::DoNotOptimize(Localization::Get("id_line1;large"));
    }
}
BENCHMARK(SheetLoad)->Arg(0)->Arg(8000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

/// The whole content check, which reads each sheet for each language and then checks each text.
void SheetCheck(benchmark::State& state) {
    const std::string sheet = state.range(0) > 0 ? LargeSheet(static_cast<int>(state.range(0))) : "";
    for (auto _ : state) {
        const World world;
        MountWithSheet(sheet);
        const std::vector<std::string> problems = ContentCheck::Run();
        if (!problems.empty()) state.SkipWithError(problems.front().c_str());
    }
}
BENCHMARK(SheetCheck)->Arg(0)->Arg(8000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
