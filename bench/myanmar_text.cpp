// Throughput of the Myanmar text shaper and the Unicode/Zawgyi converters over 1 MiB of
// real Myanmar text (the test corpus repeated), on one core. ICU's Zawgyi transforms run
// on the same text as the anchor, and the converters' speed is printed as a multiple of
// theirs.

#include <benchmark/benchmark.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "myanmar_text/ov_code_converter.h"
#include "myanmar_text/rabbit.h"
#include "myanmar_text/ventext.h"

namespace {

constexpr std::size_t kTextBytes = 1 << 20;

// Sentences used when the corpus file is not found next to the sources.
constexpr const char* kFallback =
    "ကလေးများ မိုင်းကို မကိုင်ရပါ။\nမြေမြှုပ်မိုင်းများသည် လူများကို ဒဏ်ရာရစေပြီး "
    "သေဆုံးစေနိုင်သည်။\nသင်ခန်းစာ ပြီးဆုံးပါပြီ။\n";

// About 1 MiB of UTF-8 Myanmar text made of whole corpus lines, each ended by a line
// feed.
const std::string& MyanmarText() {
    static const std::string text = [] {
        std::string lines;
        const auto corpus = std::filesystem::path(__FILE__).parent_path().parent_path() /
                            "tests/myanmar_text/corpus.txt";
        std::ifstream in(corpus);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line[0] != '#')
                lines += line + "\n";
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

// The same text as lines, the way the converters meet it (a table cell, a title, a
// paragraph): every converter below, ICU's included, is called once per line.
const std::vector<std::string>& Lines(const std::string& text) {
    static std::map<const std::string*, std::vector<std::string>> made;
    auto& lines = made[&text];
    if (lines.empty()) {
        std::size_t begin = 0;
        for (std::size_t end = text.find("\n"); end != std::string::npos;
             begin = end + 1, end = text.find("\n", begin)) {
            lines.push_back(text.substr(begin, end + 1 - begin));
        }
        if (begin < text.size())
            lines.push_back(text.substr(begin));
    }
    return lines;
}

// Runs `convert` over each line of `text` and reports bytes per second.
template <class Convert>
void LineThroughput(benchmark::State& state, const std::string& text, Convert convert) {
    const std::vector<std::string>& lines = Lines(text);
    for (auto _ : state) {
        for (const std::string& line : lines)
            benchmark::DoNotOptimize(convert(line));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_UnicodeToZawgyi(benchmark::State& state) {
    LineThroughput(state, MyanmarText(), [](const std::string& t) {
        return Orvanta::OV_CodeConverter::ConvertUnicodeToZawgyi(t);
    });
}
BENCHMARK(BM_UnicodeToZawgyi)->Unit(benchmark::kMillisecond)->Repetitions(7);

void BM_ZawgyiToUnicode(benchmark::State& state) {
    LineThroughput(state, ZawgyiText(), [](const std::string& t) {
        return Orvanta::OV_CodeConverter::ConvertZawgyiToUnicode(t);
    });
}
BENCHMARK(BM_ZawgyiToUnicode)->Unit(benchmark::kMillisecond)->Repetitions(7);

// ICU's transform `id`, created once.
const icu::Transliterator& IcuTransform(const char* id) {
    static std::map<std::string, std::unique_ptr<icu::Transliterator>> made;
    auto& slot = made[id];
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        slot.reset(icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id),
                                                       UTRANS_FORWARD, status));
        if (U_FAILURE(status) || !slot) {
            std::fprintf(stderr, "ICU has no transform %s: %s\n", id, u_errorName(status));
            std::exit(1);
        }
    }
    return *slot;
}

// UTF-8 in and out, as the converters take and give it.
std::string IcuConvert(const icu::Transliterator& transform, const std::string& text) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(text);
    transform.transliterate(s);
    std::string out;
    s.toUTF8String(out);
    return out;
}

void BM_IcuUnicodeToZawgyi(benchmark::State& state) {
    const icu::Transliterator& transform = IcuTransform("my-Zawgyi");
    LineThroughput(state, MyanmarText(),
                   [&](const std::string& t) { return IcuConvert(transform, t); });
}
BENCHMARK(BM_IcuUnicodeToZawgyi)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_IcuZawgyiToUnicode(benchmark::State& state) {
    const icu::Transliterator& transform = IcuTransform("Zawgyi-my");
    LineThroughput(state, ZawgyiText(),
                   [&](const std::string& t) { return IcuConvert(transform, t); });
}
BENCHMARK(BM_IcuZawgyiToUnicode)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_RabbitUnicodeToZawgyi(benchmark::State& state) {
    LineThroughput(state, MyanmarText(),
                   [](const std::string& t) { return Quenlith::Ventext::Rabbit::uni2zg(t); });
}
BENCHMARK(BM_RabbitUnicodeToZawgyi)->Unit(benchmark::kMillisecond);

void BM_RabbitZawgyiToUnicode(benchmark::State& state) {
    LineThroughput(state, ZawgyiText(),
                   [](const std::string& t) { return Quenlith::Ventext::Rabbit::zg2uni(t); });
}
BENCHMARK(BM_RabbitZawgyiToUnicode)->Unit(benchmark::kMillisecond);

void BM_ZawgyiToWinMyanmar(benchmark::State& state) {
    Throughput(state, ZawgyiText(), [](const std::string& t) {
        return Orvanta::OV_CodeConverter::ConvertZawgyiToWinMyanmar(t);
    });
}
BENCHMARK(BM_ZawgyiToWinMyanmar)->Unit(benchmark::kMillisecond);

// The console report, plus the median and the best throughput of each benchmark over its
// repetitions for the summary. The best run is the one least disturbed by whatever else
// the machine is doing, so the ratios are taken from it; the medians are shown beside.
class Reporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const auto rate = run.counters.find("bytes_per_second");
            if (rate == run.counters.end())
                continue;
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                median_[name] = rate->second;
            } else if (run.run_type == Run::RT_Iteration) {
                best_[name] = std::max(best_[name], static_cast<double>(rate->second));
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double Best(const std::string& name) const { return Find(best_, name); }
    double Median(const std::string& name) const {
        const double m = Find(median_, name);
        return m > 0 ? m : Best(name);
    }

  private:
    static double Find(const std::map<std::string, double>& m, const std::string& name) {
        auto it = m.find(name);
        return it == m.end() ? 0.0 : it->second;
    }
    std::map<std::string, double> median_;
    std::map<std::string, double> best_;
};

void PrintRatio(const Reporter& reporter, const char* what, const std::string& ours,
                const std::string& icu) {
    const double a = reporter.Best(ours);
    const double b = reporter.Best(icu);
    if (a <= 0 || b <= 0)
        return;
    constexpr double kMiB = 1 << 20;
    std::printf(
        "%-18s converter %6.1f MiB/s (median %5.1f)   ICU %5.2f MiB/s (median %5.2f)"
        "   %5.1fx ICU\n",
        what, a / kMiB, reporter.Median(ours) / kMiB, b / kMiB, reporter.Median(icu) / kMiB, a / b);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\nThroughput on the same lines (best of the repetitions):\n");
    PrintRatio(reporter, "Unicode -> Zawgyi", "BM_UnicodeToZawgyi", "BM_IcuUnicodeToZawgyi");
    PrintRatio(reporter, "Zawgyi -> Unicode", "BM_ZawgyiToUnicode", "BM_IcuZawgyiToUnicode");
    return 0;
}
