/*
 * Checks that shaping, conversion and encoding detection give the same results when four threads
 * run them at once. One thread first records the expected string for each text; the workers then
 * redo the texts in different orders and count mismatches, which are checked after the joins.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "myanmar_text/ov_code_converter.h"
#include "myanmar_text/rabbit.h"
#include "myanmar_text/ventext.h"
#include "tests/myanmar_text/myanmar_corpus.h"

namespace Quenlith::Ventext {
namespace {

// Everything one text goes through, as one string.
std::string AllConversions(const std::string& text) {
    return Ventext::processText(text, Ventext::TEXT_UNICODE, true, true) + "|" +
           Orvanta::OV_CodeConverter::ConvertUnicodeToZawgyi(text) + "|" +
           Rabbit::zg2uni(Rabbit::uni2zg(text)) + "|" +
           std::to_string(static_cast<int>(Orvanta::OV_CodeConverter::DetectEncoding(text)));
}

TEST(Threads, ShapersAndConvertersGiveTheSameResultsFromSeveralThreadsAtOnce) {
    const auto texts = testing::CorpusTexts();
    std::vector<std::string> expected;
    for (const auto& t : texts)
        expected.push_back(AllConversions(t.text));
    // One counter per thread: each worker writes only its own element, so no lock is needed.
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int k = 0; k < 4; ++k) {
        // k is captured by value because the loop changes it while the threads run.
        threads.emplace_back([&, k] {
            for (std::size_t i = 0; i < texts.size(); ++i) {
                // The offset starts the threads at different texts. With 10 texts, thread 1 visits
                // 3, 0, 7, 4 and so on; the step of 7 reaches every text unless the number of
                // texts is a multiple of 7.
                const std::size_t j = (i * 7 + static_cast<std::size_t>(k) * 13) % texts.size();
                if (AllConversions(texts[j].text) != expected[j])
                    ++mismatches[k];
            }
        });
    }
    for (auto& t : threads)
        t.join();
    for (int m : mismatches)
        EXPECT_EQ(m, 0);
}

}  // namespace
}  // namespace Quenlith::Ventext
