// Throughput of the Myanmar text shaper and the Unicode/Zawgyi converters over 1 MiB of
// real Myanmar text (the test corpus repeated), on one core.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "myanmar_text/ov_code_converter.h"
#include "myanmar_text/ventext.h"

namespace {

constexpr std::size_t kTextBytes = 1 << 20;

// Sentences used when the corpus file is not found next to the sources.
constexpr const char* kFallback =
    "ကလေးများ မိုင်းကို မကိုင်ရပါ။ မြေမြှုပ်မိုင်းများသည် လူများကို ဒဏ်ရာရစေပြီး "
    "သေဆုံးစေနိုင်သည်။ သင်ခန်းစာ ပြီးဆုံးပါပြီ။ ";

// About 1 MiB of UTF-8 Myanmar text made of whole corpus lines.
const std::string& MyanmarText() {
    static const std::string text = [] {
        std::string lines;
        const auto corpus = std::filesystem::path(__FILE__).parent_path().parent_path() /
                            "tests/myanmar_text/corpus.txt";
        std::ifstream in(corpus);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line[0] != '#') lines += line + " ";
        }
        if (lines.empty()) lines = kFallback;
        std::string out;
        while (out.size() + lines.size() <= kTextBytes) out += lines;
        return out;
    }();
    return text;
}

void BM_ProcessTextUnicodeBreaksShift(benchmark::State& state) {
    const std::string& text = MyanmarText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Quenlith::Ventext::Ventext::processText(
            text, Quenlith::Ventext::Ventext::TEXT_UNICODE, true, true));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
// Repeated because the machine's clock ramps up: the median is the figure to quote.
BENCHMARK(BM_ProcessTextUnicodeBreaksShift)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_UnicodeToZawgyi(benchmark::State& state) {
    const std::string& text = MyanmarText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Orvanta::OV_CodeConverter::ConvertUnicodeToZawgyi(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_UnicodeToZawgyi)->Unit(benchmark::kMillisecond);

void BM_ZawgyiToUnicode(benchmark::State& state) {
    static const std::string zawgyi =
        Orvanta::OV_CodeConverter::ConvertUnicodeToZawgyi(MyanmarText());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Orvanta::OV_CodeConverter::ConvertZawgyiToUnicode(zawgyi));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * zawgyi.size()));
}
BENCHMARK(BM_ZawgyiToUnicode)->Unit(benchmark::kMillisecond);

void BM_ZawgyiToWinMyanmar(benchmark::State& state) {
    static const std::string zawgyi =
        Orvanta::OV_CodeConverter::ConvertUnicodeToZawgyi(MyanmarText());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Orvanta::OV_CodeConverter::ConvertZawgyiToWinMyanmar(zawgyi));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * zawgyi.size()));
}
BENCHMARK(BM_ZawgyiToWinMyanmar)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
