/*
 * Gathers the sample texts from the corpus file and the JSON tables, each tagged with where it
 * came from, and supplies the helpers that compare and print UTF-16 text. Missing or unusable
 * sources yield fewer texts rather than an error, so a caller that needs a minimum must check the
 * size.
 */
#include "tests/myanmar_text/myanmar_corpus.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Quenlith::Ventext::testing {

namespace {

// Falls back to the working directory, so without the variable the tests must be started from the
// source root.
std::filesystem::path SourceDir() {
    const char* dir = std::getenv("TAVIK_SOURCE_DIR");
    return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::current_path();
}

}  // namespace

std::vector<CorpusText> CorpusTexts() {
    std::vector<CorpusText> out;
    std::ifstream in(SourceDir() / "tests/myanmar_text/corpus.txt");
    std::string line;
    // Counts skipped lines too, so the number matches the line in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        out.push_back({"corpus.txt:" + std::to_string(number), line});
    }
    return out;
}

std::vector<CorpusText> TableTexts() {
    std::vector<CorpusText> out;
    const std::filesystem::path assets = SourceDir() / "assets";
    std::error_code error;
    if (!std::filesystem::is_directory(assets, error))
        return out;
    for (const auto& entry : std::filesystem::directory_iterator(assets, error)) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        // With exceptions off, bad JSON gives a discarded value, which fails is_object and is
        // skipped.
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object() || !doc.contains("Sheet1") || !doc["Sheet1"].is_array())
            continue;
        const auto& rows = doc["Sheet1"];
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].is_object())
                continue;
            const auto it = rows[i].find("UNICODE");
            if (it == rows[i].end() || !it->is_string())
                continue;
            // Row numbers start at 0 and count the skipped rows.
            out.push_back(
                {"assets/" + entry.path().filename().string() + ":row " + std::to_string(i),
                 it->get<std::string>()});
        }
    }
    return out;
}

std::vector<CorpusText> AllTexts() {
    std::vector<CorpusText> texts = CorpusTexts();
    std::vector<CorpusText> tables = TableTexts();
    texts.insert(texts.end(), tables.begin(), tables.end());
    return texts;
}

std::u16string WithoutBreakMarks(std::u16string_view text) {
    std::u16string out;
    for (char16_t c : text) {
        if (c != 0x200B && c != 0x200D)
            out.push_back(c);
    }
    return out;
}

std::string CodePoints(std::u16string_view text) {
    std::string out;
    // The longest piece is a space, U+ and four digits: seven characters plus the terminator.
    char buffer[12];
    for (char16_t c : text) {
        std::snprintf(buffer, sizeof buffer, "%sU+%04X", out.empty() ? "" : " ",
                      static_cast<unsigned>(c));
        out += buffer;
    }
    return out;
}

}  // namespace Quenlith::Ventext::testing
