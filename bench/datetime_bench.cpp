/*
 * Times turning a date into text and text into a date. Parsing cycles through four inputs, so its
 * figure is a mean over them, including one that is no date.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "zestora/system/DateTimeText.h"

namespace {

using Zestora::Scripts::System::DateTimeText;

// The life widget formats the server time every frame while it runs; this keeps that cheap.
void BM_DateTimeText_Format(benchmark::State& state) {
    auto value = DateTimeText::Make(2024, 3, 5, 17, 4, 9);
    for (auto _ : state) {
        std::string text = DateTimeText::Format(value);
        benchmark::DoNotOptimize(text);
        // A new value on each pass: 17:04:09 is followed by 17:04:10.
        value += std::chrono::seconds{1};
    }
}
BENCHMARK(BM_DateTimeText_Format);

void BM_DateTimeText_Parse(benchmark::State& state) {
    const std::string texts[] = {"03/05/2024 17:04:09", "2024-03-05 17:04:09", "2024-03-05T17:04:09.123Z",
                                 "<html>not a date</html>"};
    std::size_t i = 0;
    for (auto _ : state) {
        // The 4 is the length of `texts` and must change with it.
        auto parsed = DateTimeText::Parse(texts[i++ % 4]);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_DateTimeText_Parse);

}  // namespace
