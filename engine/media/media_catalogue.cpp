/*
 * Reads a JSON catalogue of videos, clips and cut-scenes into three lists and looks entries up in
 * them. LoadFile passes its text to LoadText, which checks each entry on its own and hands good
 * ones to the Add methods, so loaded and directly added entries follow the same replace-or-append
 * rule. Loading adds to what is there; only Clear empties the lists. The Find methods return
 * pointers into the vectors, so a pointer must not be kept across a later Add or Clear.
 */
#include "engine/media/media_catalogue.h"

#include "engine/platform/json_input.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using nlohmann::json;

// Null counts as missing. A missing optional text gives "", while a value of another type throws
// whether it is required or not.
std::string Text(const json& entry, const char* key, bool required) {
    auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) {
        if (required)
            throw std::runtime_error(std::string("no \"") + key + "\"");
        return "";
    }
    if (!it->is_string())
        throw std::runtime_error(std::string("\"") + key + "\" is not a text");
    return it->get<std::string>();
}

double Seconds(const json& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end())
        throw std::runtime_error(std::string("no \"") + key + "\"");
    if (!it->is_number())
        throw std::runtime_error(std::string("\"") + key + "\" is not a number");
    double value = it->get<double>();
    // Written as a negated >= so that a NaN, for which each comparison is false, is rejected too.
    if (!(value >= 0) || value > 1e7)
        throw std::runtime_error(std::string("\"") + key + "\" is out of range");
    return value;
}

// A missing key gives the fallback, but a present one that is bad throws and isn't replaced by it.
int Pixels(const json& entry, const char* key, int fallback) {
    auto it = entry.find(key);
    if (it == entry.end())
        return fallback;
    const std::optional<int> pixels = JsonInteger<int>(*it);
    if (!pixels || *pixels <= 0 || *pixels > 100000)
        throw std::runtime_error(std::string("\"") + key + "\" is not a positive whole number");
    return *pixels;
}

// Errors are caught per entry: if the second of three is bad, it is logged as [1] and the other
// two still load. A missing list is fine and reads as empty. The readers add their entry as the
// last step, so one that throws leaves nothing half read behind.
template <typename F>
void EachEntry(const json& doc, const char* list, const std::string& source, F&& read) {
    auto it = doc.find(list);
    if (it == doc.end())
        return;
    if (!it->is_array()) {
        Log::Error(source + ": \"" + list + "\" is not a list");
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& entry = (*it)[i];
        try {
            if (!entry.is_object())
                throw std::runtime_error("not an object");
            read(entry);
        } catch (const std::exception& e) {
            Log::Error(source + ": " + list + "[" + std::to_string(i) +
                       "] can't be read: " + e.what());
        }
    }
}

// Replaces the entry with the same key in place, keeping its position, or else appends. Empty keys
// never match, so entries without one don't overwrite each other.
template <typename T>
void Upsert(std::vector<T>& list, T entry, std::string T::*key) {
    for (auto& existing : list) {
        if (!(entry.*key).empty() && existing.*key == entry.*key) {
            existing = std::move(entry);
            return;
        }
    }
    list.push_back(std::move(entry));
}

template <typename T>
const T* Find(const std::vector<T>& list, const std::string& pathOrName) {
    // Names are optional and stored as "", so an empty lookup would otherwise match the first
    // unnamed entry.
    if (pathOrName.empty())
        return nullptr;
    // All paths are tried before any name: looking up "b" finds the entry whose path is "b", even
    // when an earlier one is named "b".
    for (const auto& e : list) {
        if (e.path == pathOrName)
            return &e;
    }
    for (const auto& e : list) {
        if (e.name == pathOrName)
            return &e;
    }
    return nullptr;
}

}  // namespace

MediaCatalogue& MediaCatalogue::current() {
    return Engine::Current().Service<MediaCatalogue>();
}

std::string MediaCatalogue::DefaultPath() {
    const char* root = std::getenv("TAVIK_SOURCE_DIR");
    // Unset and empty are treated alike: the path is then relative to the working directory. With
    // "/src" it becomes "/src/assets/media.json".
    std::string base = root && *root ? std::string(root) + "/" : "";
    return base + "assets/media.json";
}

bool MediaCatalogue::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("media catalogue: can't open " + path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path);
}

// False means the text as a whole was no JSON object. Entries that were rejected are only logged,
// and the result is still true.
bool MediaCatalogue::LoadText(const std::string& text, const std::string& source) {
    json doc = ParseUnorderedJson(text, source);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error(source + ": not a JSON object");
        return false;
    }
    EachEntry(doc, "videos", source, [&](const json& e) {
        VideoEntry v;
        v.path = Text(e, "path", true);
        v.name = Text(e, "name", false);
        v.length = Seconds(e, "length");
        // The entry's own defaults serve as fallbacks, so a video without a size keeps them.
        v.width = Pixels(e, "width", v.width);
        v.height = Pixels(e, "height", v.height);
        AddVideo(std::move(v));
    });
    EachEntry(doc, "clips", source, [&](const json& e) {
        ClipEntry c;
        c.path = Text(e, "path", true);
        c.name = Text(e, "name", false);
        c.length = Seconds(e, "length");
        AddClip(std::move(c));
    });
    EachEntry(doc, "cutscenes", source, [&](const json& e) {
        CutSceneEntry c;
        c.name = Text(e, "name", true);
        c.length = Seconds(e, "length");
        if (auto actions = e.find("actions"); actions != e.end()) {
            if (!actions->is_array())
                throw std::runtime_error("\"actions\" is not a list");
            for (const json& a : *actions) {
                if (!a.is_object())
                    throw std::runtime_error("an action is not an object");
                CutSceneAction action;
                action.time = Seconds(a, "time");
                action.target = Text(a, "target", false);
                action.method = Text(a, "method", true);
                // Kept apart from the text, so that CutScene can tell an empty argument from none
                // and send an empty Value for the latter.
                action.hasArgument = a.contains("argument");
                action.argument = Text(a, "argument", false);
                // One late action rejects the whole cut-scene: at length 5, an action at 5 is
                // accepted and one at 5.1 is not.
                if (action.time > c.length)
                    throw std::runtime_error("an action comes after the end");
                c.actions.push_back(std::move(action));
            }
        }
        AddCutScene(std::move(c));
    });
    return true;
}

void MediaCatalogue::AddVideo(VideoEntry entry) {
    Upsert(videos_, std::move(entry), &VideoEntry::path);
}
void MediaCatalogue::AddClip(ClipEntry entry) {
    Upsert(clips_, std::move(entry), &ClipEntry::path);
}

void MediaCatalogue::AddCutScene(CutSceneEntry entry) {
    // CutScene runs actions from the front and stops at the first one not due, so they must be
    // sorted. The stable sort keeps actions with equal times in the order they were listed.
    std::stable_sort(
        entry.actions.begin(), entry.actions.end(),
        [](const CutSceneAction& a, const CutSceneAction& b) { return a.time < b.time; });
    Upsert(cutscenes_, std::move(entry), &CutSceneEntry::name);
}

void MediaCatalogue::Clear() {
    videos_.clear();
    clips_.clear();
    cutscenes_.clear();
}

const VideoEntry* MediaCatalogue::FindVideo(const std::string& pathOrName) const {
    return Find(videos_, pathOrName);
}
const ClipEntry* MediaCatalogue::FindClip(const std::string& pathOrName) const {
    return Find(clips_, pathOrName);
}

// Cut-scenes have no path, so the name is the only key, matched exactly.
const CutSceneEntry* MediaCatalogue::FindCutScene(const std::string& name) const {
    for (const auto& c : cutscenes_) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

}  // namespace engine
