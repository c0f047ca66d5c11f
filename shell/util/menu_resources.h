#pragma once
// The menu scene's resource tables: object templates (prefabs) loaded by name from fixed
// folders (icons, head-up displays, buttons, custom pieces) into class-wide lists, and
// the checks that report a missing resource as "NAME : Not Loaded". Nothing in the
// application calls the loaders: the screens build their objects in their scene.

#include <string>
#include <vector>

#include "engine/core/per_engine.h"
#include "engine/scene/scene.h"

namespace shell {

// Logs `name` followed by " : Not Loaded" when `missing`: the one report of every
// resource table and check.
void ReportNotLoaded(bool missing, const std::string& name);

class MenuResources : public engine::Component {
  public:
    // The folders the loaders read, and the templates each loads.
    static constexpr const char* kIconsFolder = "Menu/Icons/";
    static constexpr const char* kHUDsFolder = "Menu/HUDs/";
    static constexpr const char* kButtonsFolder = "Menu/Buttons/";
    static constexpr const char* kCustomsFolder = "Menu/Customs/";
    static const std::vector<std::string>& IconNames();
    static const std::vector<std::string>& HUDNames();
    static const std::vector<std::string>& ButtonNames();
    static const std::vector<std::string>& CustomNames();

    // The loaded templates, by their full names ("Menu/Icons/Icon_News"); each engine
    // holds its own.
    using Templates = engine::PerEngine<std::vector<std::string>>;
    static inline Templates Icons, HUDs, Buttons, Customs;

    // At creation the icon list is emptied.
    void Awake() override { Icons.get().clear(); }

    static void LoadIcons();
    static void LoadHUDs();
    static void LoadButtons();
    static void LoadCustoms();
    // The template `path` + `name` when one is registered, else "" after reporting
    // `name` as not loaded.
    static std::string LoadObject(const std::string& path, const std::string& name);

    // Each reports `Name` as not loaded when `obj` is missing.
    static void CheckObject(const engine::GameObject* obj, const std::string& Name);
    static void CheckTexture(const std::string& sprite, const std::string& Name);
    static void CheckGUISkins(const void* obj, const std::string& Name);

  private:
    static void LoadInto(Templates& list, const std::string& folder,
                         const std::vector<std::string>& names);
};

}  // namespace shell
