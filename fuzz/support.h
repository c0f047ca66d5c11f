#pragma once
// What the fuzz targets share: the fuzzer's bytes read as text (UTF-8 or raw UTF-16
// code units), a quiet log, one engine with a private data folder for the targets that
// need the stores or a scene, and a check that stops the run on a broken invariant.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tavik_fuzz {

// The input as it came.
inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Pairs of bytes as little-endian code units (a last odd byte is dropped), so every unit
// value, lone surrogates included, can occur.
std::u16string Units(std::string_view bytes);

// The first byte picks how the rest reads: an even byte as UTF-8 (invalid bytes become
// U+FFFD), an odd one as raw code units. `choice` gets the first byte (0 when empty).
std::u16string TextOf(std::string_view bytes, std::uint8_t* choice = nullptr);

bool IsValidUtf8(std::string_view text);

// Whether a member named "token" or "bank_password" occurs at any depth (what the
// stores must never keep).
bool HoldsSecret(const nlohmann::ordered_json& document);

// Stops the run with the message when `holds` is false (the fuzzer then keeps the input).
void Check(bool holds, const char* what);

// Turns the console log off and empties the capture (call once per input, so the
// capture never grows over a long run).
void QuietLog();

// One engine for the whole run, its data folder a fresh temporary folder (removed at
// exit); made on the first call.
void UseEngine();
const std::filesystem::path& DataFolderPath();
// Empties that folder and writes `bytes` as its file `name` (for a store to load), as a
// private file when `owner_only` is set.
void PutStoreFile(const std::string& name, std::string_view bytes, bool owner_only = false);

// Runs the engine's main-thread queue until `done` holds (work handed to the worker
// pool comes back through it); false after a bounded time.
bool DrainUntil(const std::function<bool()>& done);

}  // namespace tavik_fuzz
