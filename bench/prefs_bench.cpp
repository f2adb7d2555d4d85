/*
 * Times saving preferences to a database file in a temp folder of its own, which is removed at the
 * end. Only Save is timed; the keys are changed while the timer is paused.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/Prefs.h"

namespace {

// One Save() of 20 changed keys (ints, floats and strings) to a file store.
void BM_PrefsSaveTwentyKeys(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "tavorin-prefs-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, hence the writable string.
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("cannot make a temp folder");
        return;
    }
    {
        auto prefs = engine::Prefs::Open(std::filesystem::path(dir) / "prefs.db");
        std::int32_t round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            // Gives every key a new value on each pass: in round 1, key0 gets 1, key1 gets 0.5 and
            // key2 gets "value 1".
            ++round;
            for (int k = 0; k < 20; ++k) {
                const std::string key = "key" + std::to_string(k);
                if (k % 3 == 0) prefs->SetInt(key, round);
                if (k % 3 == 1) prefs->SetFloat(key, static_cast<float>(round) * 0.5f);
                if (k % 3 == 2) prefs->SetString(key, "value " + std::to_string(round));
            }
            state.ResumeTiming();
            if (!prefs->Save()) state.SkipWithError("save failed");
        }
    }
    std::error_code error;
    // With an error code the removal does not throw, so a leftover folder does not spoil the
    // result.
    std::filesystem::remove_all(dir, error);
}
BENCHMARK(BM_PrefsSaveTwentyKeys)->Unit(benchmark::kMillisecond);

}  // namespace
