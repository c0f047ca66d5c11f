/*
 * Finds a scene's clan logo from its name: the name is compared with generated enumerator names,
 * and the matching value is the index into ClanLogos. The order of that list must therefore follow
 * ClanLogoType.
 */
#include "shell/widgets/icon_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene_singleton.h"
#include "engine/util/ascii.h"

namespace shell {

namespace {

// 0 gives "icon_clan_a", 25 "icon_clan_z" and 26 "icon_clan_pack01_01".
std::string NameOf(int value) {
    constexpr int kLetters = 26;
    if (value < kLetters)
        return std::string("icon_clan_") + static_cast<char>('a' + value);
    return "icon_clan_pack01_0" + std::to_string(value - kLetters + 1);
}

// Taken from the last enumerator, so one added after it needs a change here to be found.
constexpr int kKinds = static_cast<int>(ClanLogoType::icon_clan_pack01_05) + 1;

}  // namespace

bool ClanLogoTypeFromName(std::string_view name, ClanLogoType& type) {
    for (int value = 0; value < kKinds; ++value) {
        if (engine::EqualsIgnoringAsciiCase(NameOf(value), name)) {
            type = static_cast<ClanLogoType>(value);
            return true;
        }
    }
    // `type` is left unwritten when no name matches, so callers must test the result first.
    return false;
}

IconManager* IconManager::instance() {
    return engine::SceneSingleton<IconManager>::Get("IconManager");
}

std::string IconManager::GetClanLogoFromString(std::string_view logoType) const {
    ClanLogoType type;
    const int index = ClanLogoTypeFromName(logoType, type) ? static_cast<int>(type) : kFallbackLogo;
    // The cast turns a negative index into a huge one, so this one test covers both ends.
    if (static_cast<size_t>(index) >= ClanLogos.size()) {
        engine::Log::Warning("No clan logo " + std::to_string(index) + " among the " +
                             std::to_string(ClanLogos.size()) + " of the scene");
        return "";
    }
    return ClanLogos[static_cast<size_t>(index)];
}

}  // namespace shell
