/*
 * Records the start of the push client as one JSON line, at most once per engine, for an
 * identifier whose form has been checked first.
 */
#include "engine/platform/push.h"

#include <atomic>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/platform/json_file.h"

namespace engine {
namespace {

// Whether the client was started, per engine.
const PerEngineState<std::atomic<bool>> g_started;

bool IsAccountId(std::string_view id) {
    if (id.size() != 36)
        return false;
    for (size_t i = 0; i < id.size(); ++i) {
        // The dashes follow groups of 8, 4, 4 and 4 digits: 8, then 8+1+4 = 13, 18 and 23.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i])))
            return false;
    }
    return true;
}

}  // namespace

bool Push::Initialise(std::string_view accountId) {
    if (!IsAccountId(accountId)) {
        Log::Error("push: the account identifier is not of the form 8-4-4-4-12 hex digits");
        return false;
    }
    // Setting and testing in one step lets only one of two concurrent callers go on to write the
    // line.
    if (g_started.get().exchange(true)) {
        Log::Warning("push: the client is already started");
        return false;
    }
    AppendJsonLine(kFileName,
                   nlohmann::ordered_json{{"type", "initialise"}, {"account", accountId}});
    return true;
}

bool Push::IsInitialised() {
    return g_started.get().load();
}

}  // namespace engine
