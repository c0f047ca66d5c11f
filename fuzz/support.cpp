/*
 * Holds what the fuzz targets share: turning input bytes into text, checks that abort, and one
 * engine per process over a temporary data folder. The first call that reaches Environment::Get
 * makes the folder and the engine, and later runs reuse both, so stored files carry over until
 * PutStoreFile empties the folder. PutStoreFile changes the disk alone; a target reloads the store
 * afterwards, as the preferences one does.
 */
#include "fuzz/support.h"

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "myanmar_text/utf.h"

namespace tavik_fuzz {

// Low byte first: 41 10 gives U+1041. An odd last byte is dropped, and lone surrogates pass
// through unchecked.
std::u16string Units(std::string_view bytes) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        units.push_back(static_cast<char16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                              static_cast<std::uint8_t>(bytes[i + 1]) << 8));
    }
    return units;
}

// Bit 0 of the first byte picks the reading of the rest: 03 00 10 is the unit U+1000, 02 41 is the
// UTF-8 text "A". Empty input gives choice 0 and an empty text.
std::u16string TextOf(std::string_view bytes, std::uint8_t* choice) {
    const std::uint8_t first = bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes[0]);
    if (choice)
        *choice = first;
    if (!bytes.empty())
        bytes.remove_prefix(1);
    return (first & 1) ? Units(bytes) : Quenlith::Ventext::Utf8ToUtf16(bytes);
}

// A broken sequence decodes to U+FFFD, which is written back as different bytes, so the comparison
// fails.
bool IsValidUtf8(std::string_view text) {
    return Quenlith::Ventext::Utf16ToUtf8(Quenlith::Ventext::Utf8ToUtf16(text)) == text;
}

bool HoldsSecret(const nlohmann::ordered_json& document) {
    if (document.is_object()) {
        for (const auto& [key, member] : document.items()) {
            // The key alone counts, even when its value is null or empty.
            if (key == "token" || key == "bank_password" || HoldsSecret(member))
                return true;
        }
    } else if (document.is_array()) {
        for (const auto& item : document) {
            if (HoldsSecret(item))
                return true;
        }
    }
    return false;
}

void Check(bool holds, const char* what) {
    if (holds)
        return;
    std::fprintf(stderr, "fuzz: invariant broken: %s\n", what);
    std::abort();
}

void QuietLog() {
    static const bool once = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)once;
    // Outside the once-block, so that no run starts with the log captured by the one before.
    engine::Log::ClearCapture();
}

namespace {

struct Environment {
    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> engine;

    Environment() {
        // In memory where the machine has it: the stores flush every write, which on a
        // disk would make each run wait for it.
        std::error_code ignored;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ignored)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        // mkdtemp writes the real name over the X's in this string.
        std::string pattern = (base / "tavik-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("fuzz: no temporary data folder");
            std::abort();
        }
        folder = pattern;
        // The root comes first, so that the reloads below read the new, empty folder.
        engine::DataFolder::SetRoot(folder);
        engine::Preferences::Reload();
        engine::Credentials::Reload();
        engine = std::make_unique<engine::Engine>();
        // atexit takes a plain function, hence no capture; by exit Get() returns the finished
        // object.
        std::atexit([] {
            std::error_code failed;
            std::filesystem::remove_all(Get().folder, failed);
        });
    }
    static Environment& Get() {
        // Never destroyed: the fuzzer ends the process from inside a run.
        static Environment* environment = new Environment();
        return *environment;
    }
};

}  // namespace

void UseEngine() {
    Environment::Get();
}

const std::filesystem::path& DataFolderPath() {
    return Environment::Get().folder;
}

void PutStoreFile(const std::string& name, std::string_view bytes, bool owner_only) {
    const auto& folder = DataFolderPath();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    const bool written = owner_only ? engine::Files::WritePrivate(folder / name, bytes)
                                    : engine::Files::WriteAll(folder / name, bytes);
    Check(written, "the store's file is written");
}

// Tests done before the clock, so finished work succeeds without a drain. The ten-second limit is
// looked at between drains and does not interrupt one.
bool DrainUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (engine::MainThreadQueue::Drain() == 0)
            std::this_thread::yield();
    }
    return true;
}

}  // namespace tavik_fuzz
