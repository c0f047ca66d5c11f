#pragma once
// The application as both front ends start it: its options, where its text tables are,
// and its scenes ("Splash", "Menu" and the in-game scene "Ingame") registered with an
// engine.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "shell/screens/menu_type.h"
#include "shell/state/language.h"

namespace app {

struct AppOptions {
    std::optional<std::filesystem::path> dataDir;
    // A language chosen on the command line; it is stored as the user's choice.
    std::optional<shell::ELanguage> language;
    // The platform server and this application's credentials on it. An empty base
    // means no server is set: registration and news then cannot reach one.
    std::string serverUrl;
    std::string appId;
    std::string appKey;
    // How transfers behave on slow links; unset keeps the defaults (30 s to connect,
    // 30 s without any data before a transfer counts as stalled, 16 MiB per reply).
    std::optional<double> connectSeconds;
    std::optional<double> stallSeconds;
    std::optional<size_t> maxReplyBytes;
    std::optional<std::filesystem::path> assetsDir;
    // The scene's default screen.
    shell::MenuType defaultScreen = shell::MenuType::MainMenu;
    // The language of a first start.
    shell::ELanguage defaultLanguage = shell::ELanguage::Myanmar;
    // The project's privacy-policy page and its page id on the social network.
    std::string privacyPolicyUrl = "https://tavik-lessons.example/privacy_policy";
    std::string socialPageId = "tavik.lessons";
    // The scene to start with: the splash (which loads the menu scene) or the in-game
    // scene.
    std::string firstScene = "Splash";
};

// The text of the two tables, read once per process.
struct TextTables {
    std::optional<std::string> application;  // assets/language_config.json
    std::optional<std::string> platform;     // assets/orvanta_config.json
    std::filesystem::path folder;            // where they came from (media.json is beside them)
};

// The assets folder: the option, else $TAVIK_ASSETS, else $TAVIK_SOURCE_DIR/assets,
// else <executable>/../../assets, else ./assets. Empty when none exists.
std::filesystem::path FindAssets(const std::optional<std::filesystem::path>& chosen);
TextTables LoadTextTables(const std::filesystem::path& assets);

// Uses the data folder, the chosen language and the transfer settings, and registers
// the scenes.
void Install(engine::Engine& engine, const AppOptions& options, const TextTables& tables);

// The folder of sample media beside the assets (made by ./dev media, never committed).
std::filesystem::path SampleMediaFolder(const std::filesystem::path& assets);
// The window's way with media: the catalogue's files are decoded and played on the wall
// clock, looked for in the assets folder, then in the sample media. Logs how many of the
// catalogue's files are there and which are missing. The console and the tests leave it
// off and keep the catalogue's lengths on the game clock.
void UseMediaFiles(const std::filesystem::path& assets);

// The first scene's name.
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kIngameScene = "Ingame";

}  // namespace app
