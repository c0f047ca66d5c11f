#pragma once
// Runs a callback and turns any exception it throws into a log line, so that one
// failing callback never stops the frame loop.

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

template <typename F>
bool SafeCall(std::string_view what, F&& callback) {
    try {
        callback();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed with an unknown exception");
    }
    return false;
}

}  // namespace engine
