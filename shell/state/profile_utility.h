#pragma once
// The experience-level table of player profiles: the experience each level starts at
// (level i at i x (1000 + 100 i), for levels 0 to 99) and the summary of where an
// amount of experience stands: its level, what is left to the next and that level's
// span.

#include <array>

namespace shell {

struct SProfile {
    double totalXP = 0;
    int curlevel = 0;
    double xpToNextLvl = 0;
    double totalXPToNextLvl = 0;
};

class ProfileUtility {
  public:
    static constexpr int kLevels = 100;
    static inline std::array<int, kLevels> xpByLevel{};
    static inline int xpDifferece = 1000;

    static void InitialiseXPLevels();
    // The level is the first whose threshold the experience does not pass (at least 1).
    // Experience past the last threshold stays at the last level with nothing to go.
    static void GetProfileDetails(double curXP, SProfile& profile);
};

}  // namespace shell
