#pragma once
// The scene's holder of icon sprites (icons, badges, gifts and clan logos, set in the
// scene), and the clan logo kinds by name.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene.h"

namespace shell {

enum class ClanLogoType {
    icon_clan_a = 0,
    icon_clan_b,
    icon_clan_c,
    icon_clan_d,
    icon_clan_e,
    icon_clan_f,
    icon_clan_g,
    icon_clan_h,
    icon_clan_i,
    icon_clan_j,
    icon_clan_k,
    icon_clan_l,
    icon_clan_m,
    icon_clan_n,
    icon_clan_o,
    icon_clan_p,
    icon_clan_q,
    icon_clan_r,
    icon_clan_s,
    icon_clan_t,
    icon_clan_u,
    icon_clan_v,
    icon_clan_w,
    icon_clan_x,
    icon_clan_y,
    icon_clan_z,
    icon_clan_pack01_01,
    icon_clan_pack01_02,
    icon_clan_pack01_03,
    icon_clan_pack01_04,
    icon_clan_pack01_05,
};

// The kind of a name such as "icon_clan_b" (case ignored); false for other names.
bool ClanLogoTypeFromName(std::string_view name, ClanLogoType& type);

class IconManager : public engine::Component {
  public:
    // The logo of a name that is no kind.
    static constexpr int kFallbackLogo = 9;

    // The scene's icon manager; logs and yields null when there is none.
    static IconManager* instance();

    std::string iconPath = "SpriteCollection/HUDs/Icons/";
    std::vector<std::string> Icons;
    std::vector<std::string> Badges;
    std::vector<std::string> Gifts;
    std::vector<std::string> ClanLogos;

    // The sprite of `ClanLogos` for the kind named `logoType` (index 9 for a name that
    // is no kind); "" and a warning when the scene holds too few logos.
    std::string GetClanLogoFromString(std::string_view logoType) const;
};

}  // namespace shell
