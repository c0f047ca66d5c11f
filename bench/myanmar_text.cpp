// Throughput of the Myanmar text shaper and the Unicode/Zawgyi converters over 1 MiB of
// real Myanmar text (the test corpus repeated), on one core.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "myanmar_text/ov_code_converter.h"
#include "myanmar_text/rabbit.h"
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
            if (!line.empty() && line[0] != '#')
                lines += line + " ";
        }
        if (lines.empty())
            lines = kFallback;
        std::string out;
        while (out.size() + lines.size() <= kTextBytes)
            out += lines;
        return out;
    }();
    return text;
}

// The same text in Zawgyi.
const std::string& ZawgyiText() {
    static const std::string text =
        Orvanta::OV_CodeConverter::ConvertUnicodeToZawgyi(MyanmarText());
    return text;
}

// Runs `convert` over `text` and reports bytes per second.
template <class Convert>
void Throughput(benchmark::State& state, const std::string& text, Convert convert) {
    for (auto _ : state)
        benchmark::DoNotOptimize(convert(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ProcessTextUnicodeBreaksShift(benchmark::State& state) {
    Throughput(state, MyanmarText(), [](const std::string& t) {
        return Quenlith::Ventext::Ventext::processText(t, Quenlith::Ventext::Ventext::TEXT_UNICODE,
                                                       true, true);
    });
}
// Repeated because the machine's clock ramps up: the median is the figure to quote.
BENCHMARK(BM_ProcessTextUnicodeBreaksShift)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_UnicodeToZawgyi(benchmark::State& state) {
    Throughput(state, MyanmarText(), [](const std::string& t) {
        return Orvanta::OV_CodeConverter::ConvertUnicodeToZawgyi(t);
    });
}
BENCHMARK(BM_UnicodeToZawgyi)->Unit(benchmark::kMillisecond);

void BM_ZawgyiToUnicode(benchmark::State& state) {
    Throughput(state, ZawgyiText(), [](const std::string& t) {
        return Orvanta::OV_CodeConverter::ConvertZawgyiToUnicode(t);
    });
}
BENCHMARK(BM_ZawgyiToUnicode)->Unit(benchmark::kMillisecond);

void BM_RabbitUnicodeToZawgyi(benchmark::State& state) {
    Throughput(state, MyanmarText(),
               [](const std::string& t) { return Quenlith::Ventext::Rabbit::uni2zg(t); });
}
BENCHMARK(BM_RabbitUnicodeToZawgyi)->Unit(benchmark::kMillisecond);

void BM_RabbitZawgyiToUnicode(benchmark::State& state) {
    Throughput(state, ZawgyiText(),
               [](const std::string& t) { return Quenlith::Ventext::Rabbit::zg2uni(t); });
}
BENCHMARK(BM_RabbitZawgyiToUnicode)->Unit(benchmark::kMillisecond);

void BM_ZawgyiToWinMyanmar(benchmark::State& state) {
    Throughput(state, ZawgyiText(), [](const std::string& t) {
        return Orvanta::OV_CodeConverter::ConvertZawgyiToWinMyanmar(t);
    });
}
BENCHMARK(BM_ZawgyiToWinMyanmar)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
