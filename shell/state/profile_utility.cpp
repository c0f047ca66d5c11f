/*
 * Rebuilds the level table on each query, so a changed xpDifferece counts from the next call, then
 * scans it for the level and fills the caller's SProfile.
 */
#include "shell/state/profile_utility.h"

#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/log.h"

namespace shell {

namespace {

std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

void ProfileUtility::InitialiseXPLevels() {
    // Level 1 starts at 1 x 1100 = 1100 and level 2 at 2 x 1200 = 2400.
    for (int i = 0; i < kLevels; ++i)
        xpByLevel[static_cast<size_t>(i)] = i * (xpDifferece + 100 * i);
}

void ProfileUtility::GetProfileDetails(double curXP, SProfile& profile) {
    InitialiseXPLevels();
    // Only the search uses x; the figures below keep curXP, so -50 gives level 1 with 1150 to go.
    const double x = curXP <= 0 ? 1 : curXP;
    // Level 0 starts at 0, which any experience passes.
    int level = kLevels - 1;
    bool past = true;
    for (int i = 1; i < kLevels; ++i) {
        // Exactly 1100 is still level 1 with 0 to go; 1101 is level 2 with 1299 to go.
        if (x <= xpByLevel[static_cast<size_t>(i)]) {
            level = i;
            past = false;
            break;
        }
    }
    const double threshold = xpByLevel[static_cast<size_t>(level)];
    const double toNext = past ? 0 : threshold - curXP;
    // The level is at least 1, so this index never goes below 0.
    const double span = std::fabs(threshold - xpByLevel[static_cast<size_t>(level - 1)]);
    engine::Log::Info("Exp By Lvl: " + Number(threshold));
    engine::Log::Info("Total Exp: " + Number(curXP));
    engine::Log::Info("Cur Level : " + std::to_string(level));
    engine::Log::Info("Exp to next Level : " + Number(toNext));
    engine::Log::Info("Total Exp to next Level : " + Number(span));
    profile.totalXP = curXP;
    profile.curlevel = level;
    profile.xpToNextLvl = toNext;
    profile.totalXPToNextLvl = span;
}

}  // namespace shell
