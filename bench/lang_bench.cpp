// The texts of the game: reading a language file (what a switch costs besides saving the choice),
// a lookup by key as the menus make them, the English fallback of a missing key, and a whole
// switch from the settings (the choice saved to disk included). Targets: a file read under 2 ms,
// a lookup under 1 µs, a switch under 20 ms (one click; most of it is the preference file's
// flush to disk).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "services/LanguageManager.h"

namespace {

// The benchmarks save their language choice in a scratch data directory, never the player's.
struct Scratch {
    Scratch() {
        char pattern[] = "/tmp/brawlix-bench-XXXXXX";
        dir = mkdtemp(pattern);
        bx::DataDirectory::Override(dir);
        bx::Preferences::Shared().Reload();
        bx::log::SetLevel(spdlog::level::err);
    }
    ~Scratch() {
        LanguageManager::ResetInstance();
        bx::DataDirectory::Override({});
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::string dir;
};

void BM_LanguageFileRead(benchmark::State& state) {
    const std::string* text = bx::Resources::LoadText("Languages/FRA");
    if (!text) return state.SkipWithError("Languages/FRA is missing");
    for (auto _ : state) benchmark::DoNotOptimize(LanguageReader::Parse(*text, Languages::France, "FRA.xml"));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text->size()));
}
BENCHMARK(BM_LanguageFileRead)->Unit(benchmark::kMicrosecond);

void BM_TextLookup(benchmark::State& state) {
    Scratch scratch;
    LanguageManager::I().SelectLanguage(Languages::France);
    for (auto _ : state) benchmark::DoNotOptimize(Text("SETTING_TITLE").size());
}
BENCHMARK(BM_TextLookup);

void BM_TextEnglishFallback(benchmark::State& state) {
    Scratch scratch;
    LanguageManager& manager = LanguageManager::I();
    manager.SelectLanguage(Languages::France);
    // French with one text fewer: the lookup goes on to the English table.
    manager.OnDownloaded(Languages::France, "<L><France><string name=\"OTHER\">x</string></France></L>");
    for (auto _ : state) benchmark::DoNotOptimize(Text("SETTING_TITLE").size());
}
BENCHMARK(BM_TextEnglishFallback);

void BM_LanguageSwitch(benchmark::State& state) {
    Scratch scratch;
    LanguageManager& manager = LanguageManager::I();
    bool french = false;
    for (auto _ : state) {
        french = !french;
        manager.SelectLanguage(french ? Languages::France : Languages::Italian);
    }
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
