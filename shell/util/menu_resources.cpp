/*
 * Fills the template lists by testing fixed names against the registered prefabs. Each public
 * loader passes its list, folder and names to LoadInto, which keeps what LoadObject finds. The
 * lists hold full names, not objects, and a missing template is logged and left out without
 * stopping the load.
 */
#include "shell/util/menu_resources.h"

#include "engine/core/log.h"
#include "engine/scene/object_pool.h"

namespace shell {

void ReportNotLoaded(bool missing, const std::string& name) {
    if (missing)
        engine::Log::Info(name + " : Not Loaded");
}

const std::vector<std::string>& MenuResources::IconNames() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string> names{"Icon_Threats",       "Icon_WarningSigns",
                                                "Icon_RiskBehaviors", "Icon_Impacts",
                                                "Icon_Reportings",    "Icon_News"};
    return names;
}

const std::vector<std::string>& MenuResources::HUDNames() {
    static const std::vector<std::string> names{"HUD_Score", "HUD_Health"};
    return names;
}

const std::vector<std::string>& MenuResources::ButtonNames() {
    static const std::vector<std::string> names{"Button_Back", "Button_Next"};
    return names;
}

const std::vector<std::string>& MenuResources::CustomNames() {
    static const std::vector<std::string> names{"Custom_Frame"};
    return names;
}

void MenuResources::LoadIcons() {
    LoadInto(Icons, kIconsFolder, IconNames());
}

void MenuResources::LoadHUDs() {
    LoadInto(HUDs, kHUDsFolder, HUDNames());
}

void MenuResources::LoadButtons() {
    LoadInto(Buttons, kButtonsFolder, ButtonNames());
}

void MenuResources::LoadCustoms() {
    LoadInto(Customs, kCustomsFolder, CustomNames());
}

void MenuResources::LoadInto(Templates& list, const std::string& folder,
                             const std::vector<std::string>& names) {
    std::vector<std::string>& loaded = list.get();
    // Emptied first, so loading again replaces the entries instead of doubling them.
    loaded.clear();
    for (const std::string& name : names) {
        std::string found = LoadObject(folder, name);
        // Misses leave no gap: without "HUD_Score", "HUD_Health" moves to index 0, so positions
        // need not match the names list.
        if (!found.empty())
            loaded.push_back(std::move(found));
    }
}

std::string MenuResources::LoadObject(const std::string& path, const std::string& name) {
    // No separator is added, so the folder must end in "/".
    const std::string full = path + name;
    const bool present = engine::Prefabs::Has(full);
    // Reports the bare name, without its folder.
    ReportNotLoaded(!present, name);
    return present ? full : std::string();
}

void MenuResources::CheckObject(const engine::GameObject* obj, const std::string& Name) {
    ReportNotLoaded(obj == nullptr, Name);
}

void MenuResources::CheckTexture(const std::string& sprite, const std::string& Name) {
    // A sprite is given by name here, so an empty string is what counts as missing.
    ReportNotLoaded(sprite.empty(), Name);
}

void MenuResources::CheckGUISkins(const void* obj, const std::string& Name) {
    ReportNotLoaded(obj == nullptr, Name);
}

}  // namespace shell
