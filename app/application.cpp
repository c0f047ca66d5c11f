#include "app/application.h"

#include <unistd.h>
#include <cstdlib>

#include "app/scene_helpers.h"
#include "app/screens.h"
#include "engine/core/log.h"
#include "engine/media/media_catalogue.h"
#include "engine/media/media_files.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "engine/ui/ui_graphic.h"
#include "lessons/menu_news.h"
#include "lessons/menu_video.h"
#include "lessons/settings_box.h"
#include "server_core/ov_utility.h"
#include "server_core/server_client_components.h"
#include "server_services/ov_signed_in.h"
#include "shell/boxes/box_builders.h"
#include "shell/boxes/fade_manager.h"
#include "shell/input/input_manager.h"
#include "shell/platform/firebase_manager.h"
#include "shell/platform/my_configurations_manager.h"
#include "shell/platform/product.h"
#include "shell/screens/my_main_menu.h"
#include "shell/state/localisation.h"
#include "shell/state/player_profile.h"
#include "shell/util/menu_resources.h"

namespace app {

using namespace shell;

namespace {

namespace fs = std::filesystem;

fs::path ExecutableFolder() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
}

bool HasTables(const fs::path& folder) {
    std::error_code error;
    return !folder.empty() && fs::is_regular_file(folder / "language_config.json", error);
}

void BuildSplashScene(engine::Scene&) {
    engine::GameObject* canvas = FillParent("Canvas", nullptr);
    engine::GameObject* splash = FillParent("SplashMenu", canvas);
    auto* title = Placed("Title", splash, kTitleRect)->AddComponent<engine::Label>();
    title->text = shell::kProductName;
    title->raycastTarget = false;
    splash->AddComponent<SplashMenu>();
}

void BuildMenuScene(const AppOptions& options, const TextTables& tables) {
    engine::GameObject* canvas = FillParent("Canvas", nullptr);

    // Localisation first, so that every text finds its tables when it is created.
    BuildLocalisation(canvas, options, tables);
    engine::GameObject::Create("OV_Utility", canvas)->AddComponent<Orvanta::OV_Utility>();
    // The server client, pointed at the configured server (./dev run starts a local one).
    Orvanta::AddServerClientComponents(canvas, {options.serverUrl, options.appId, options.appKey});
    // Its reply handlers keep the shared signed-in player and user up to date.
    Orvanta::OV_SignedIn::InstallHooks();

    // Touches that begin off the controls and every touch that ends, for the widgets.
    engine::GameObject::Create("InputManager", canvas)->AddComponent<InputManager>();

    auto* manager =
        engine::GameObject::Create("MenuManager", canvas)->AddComponent<MainMenuManager>();
    manager->curMenuType = options.defaultScreen;

    engine::GameObject* screens = FillParent("Screens", canvas);
    BuildIntroScreens(screens, *manager);
    BuildMainMenuScreen(screens, *manager);
    BuildLessonScreens(screens, *manager);
    BuildRegistrationScreen(screens, *manager, options);
    BuildNewsScreens(screens, *manager);
    BuildOtherScreens(screens, *manager);

    // Over the screens: the video with its controls, then the popup boxes.
    MediaPlayerManager* controls = box_builders::BuildVideoControls(canvas);
    // The video screen that brings the user back from lesson videos, and the analytics.
    engine::GameObject::Create("Menu_VideoMain", canvas)->AddComponent<lessons::Menu_VideoMain>();
    ConnectVideoScreens(canvas, *controls);
    engine::GameObject::Create("FirebaseManager", canvas)->AddComponent<FirebaseManager>();
    // The menu's resource tables; nothing loads them, the screens build their own objects.
    engine::GameObject::Create("MenuResources", canvas)->AddComponent<MenuResources>();
    // Keeps the configuration bundle when a refresh is asked for; nothing asks at start.
    engine::GameObject::Create("ConfigurationsManager", canvas)
        ->AddComponent<MyConfigurationsManager>();
    BuildFeedbackBoxes(canvas);
    BuildLessonBoxes(canvas, options);
    box_builders::BuildPopupBoxes(canvas);

    // The fader covers everything at start and clears 0.3 s later; only the talking guide
    // lies over it.
    box_builders::BuildFadeManager(canvas);
    BuildTalkingBox(canvas);
}

}  // namespace

Localisation* BuildLocalisation(engine::GameObject* canvas, const AppOptions& options,
                                const TextTables& tables) {
    auto* localisation =
        engine::GameObject::Create("Localisation", canvas)->AddComponent<Localisation>();
    localisation->LanguageConfig = tables.application;
    localisation->OrvantaConfig = tables.platform;
    localisation->defaultLanguage = options.defaultLanguage;
    return localisation;
}

fs::path FindAssets(const std::optional<fs::path>& chosen) {
    if (chosen)
        return HasTables(*chosen) ? *chosen : fs::path();
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("TAVIK_ASSETS"))
        candidates.emplace_back(env);
    if (const char* source = std::getenv("TAVIK_SOURCE_DIR"))
        candidates.push_back(fs::path(source) / "assets");
    if (fs::path exe = ExecutableFolder(); !exe.empty())
        candidates.push_back(exe / ".." / ".." / "assets");
    candidates.emplace_back("assets");
    for (const auto& candidate : candidates)
        if (HasTables(candidate))
            return fs::weakly_canonical(candidate);
    return {};
}

TextTables LoadTextTables(const fs::path& assets) {
    TextTables tables;
    tables.folder = assets;
    if (assets.empty()) {
        engine::Log::Warning("No assets folder with the text tables was found");
        return tables;
    }
    tables.application = engine::Files::ReadAll(assets / "language_config.json");
    tables.platform = engine::Files::ReadAll(assets / "orvanta_config.json");
    return tables;
}

void Install(engine::Engine& engine, const AppOptions& options, const TextTables& tables) {
    if (options.dataDir)
        engine::DataFolder::SetRoot(*options.dataDir);
    if (options.language)
        PlayerProfile::Language(ToString(*options.language));
    engine::HttpSettings transfers = engine::Http::Settings();
    if (options.connectSeconds)
        transfers.connectTimeoutSeconds = *options.connectSeconds;
    if (options.stallSeconds)
        transfers.stallTimeoutSeconds = *options.stallSeconds;
    if (options.maxReplyBytes)
        transfers.maxBodyBytes = *options.maxReplyBytes;
    engine::Http::SetSettings(transfers);
    // Quits whichever engine is running then: the handler outlives any one engine.
    engine::Device::SetQuitHandler([] {
        if (engine::Engine::HasCurrent())
            engine::Engine::Current().Quit();
    });
    // Videos, clips and cut-scenes with their lengths: the menu music and the sound
    // effects come from here.
    if (!tables.folder.empty())
        engine::MediaCatalogue::current().LoadFile((tables.folder / "media.json").string());
    // The main menu's news and settings buttons lead to the lessons layer's screens.
    MyMainMenu::prepareNewsList = [] {
        if (lessons::Menu_News* news = lessons::Menu_News::instance())
            news->bInitialised = false;
    };
    MyMainMenu::showSettingsBox = [] {
        lessons::SettingsBox* box = lessons::SettingsBox::instance();
        if (box)
            box->Show();
        return box != nullptr;
    };
    engine.RegisterScene(kSplashScene, BuildSplashScene);
    engine.RegisterScene(kMenuScene,
                         [options, tables](engine::Scene&) { BuildMenuScene(options, tables); });
    engine.RegisterScene(kIngameScene,
                         [options, tables](engine::Scene&) { BuildIngameScene(options, tables); });
}

fs::path SampleMediaFolder(const fs::path& assets) {
    return assets.parent_path() / "sample-media";
}

void UseMediaFiles(const fs::path& assets) {
    engine::MediaFiles& files = engine::MediaFiles::current();
    files.SetFolders({assets, SampleMediaFolder(assets)});
    files.SetRealTime(true);
    const engine::MediaCatalogue& catalogue = engine::MediaCatalogue::current();
    size_t present = 0, wanted = 0;
    std::string missing;
    auto look = [&](const std::string& path, const fs::path& found) {
        ++wanted;
        if (!found.empty()) {
            ++present;
            return;
        }
        missing += (missing.empty() ? "" : ", ") + path;
    };
    for (const engine::VideoEntry& video : catalogue.videos())
        look(video.path, files.LookUpVideo(video.path));
    for (const engine::ClipEntry& clip : catalogue.clips())
        look(clip.path, files.LookUpClip(clip.path));
    engine::Log::Info("Media: " + std::to_string(present) + " of " + std::to_string(wanted) +
                      " files of the catalogue are there (in " + assets.string() + " or " +
                      SampleMediaFolder(assets).string() + "; assets/README.md lists them)" +
                      (missing.empty() ? std::string() : "; missing: " + missing));
}

}  // namespace app
