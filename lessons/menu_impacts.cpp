/*
 * Sets up the impacts lesson: six videos go through LessonMenu's shared list, while two victim
 * videos open in the browser through handlers of their own.
 */
#include "lessons/menu_impacts.h"

#include "engine/platform/device.h"
#include "shell/platform/firebase_manager.h"
#include "shell/state/player_profile.h"

namespace lessons {

using shell::MenuType;
using shell::PlayerProfile;

// The handler names given here must equal those used in WireButtons. A tap on btnSocietalImpact,
// for instance, runs "onSocietalImpact" and plays pathSocietalImpact.
Menu_Impacts::Menu_Impacts()
    : LessonMenu(MenuType::ImpactMenu, PlayerProfile::kImpactsMenuDone, "Setting up Impact menu!") {
    AddVideo("onIntro", "intro", btnIntro, pathIntro);
    AddVideo("onPhysicalImpact", "physical_impact", btnPhysicalImpact, pathPhysicalImpact);
    AddVideo("onPsychologicalImpact", "psychological_impact", btnPsychologicalImpact,
             pathPsychologicalImpact);
    AddVideo("onSocialAndCulturalImpact", "social_cultural_impact", btnSocialAndCulturalImpact,
             pathSocialAndCulturalImpact);
    AddVideo("onSocietalImpact", "societal_impact", btnSocietalImpact, pathSocietalImpact);
    AddVideo("onEconomicImpact", "economic_impact", btnEconomicImpact, pathEconomicImpact);
    RegisterHandler("onVictimVideo01", [this] { onVictimVideo01(); });
    RegisterHandler("onVictimVideo02", [this] { onVictimVideo02(); });
}

// Calls the base first for the listed videos, then wires the victim buttons, each only if the
// scene has it.
void Menu_Impacts::WireButtons() {
    LessonMenu::WireButtons();
    if (btnVictimVideo01)
        btnVictimVideo01->AddEventListener(gameObject(), "onVictimVideo01", "onSelectionChanged");
    if (btnVictimVideo02)
        btnVictimVideo02->AddEventListener(gameObject(), "onVictimVideo02", "onSelectionChanged");
}

// An external page, not a lesson video: it opens also while the block holds.
void Menu_Impacts::OpenVictimVideo(const std::string& url, const std::string& id) {
    // A missing address skips only the opening; the event is logged regardless.
    if (!url.empty())
        engine::Device::OpenURL(url);
    if (shell::FirebaseManager* analytics = shell::FirebaseManager::instance())
        analytics->LogScreenEvent(VideoEvent(), id);
}

}  // namespace lessons
