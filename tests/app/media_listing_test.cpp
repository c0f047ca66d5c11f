// assets/README.md names every file the application looks for in the assets: each video
// and clip of the media catalogue and each picture that the scenes' images name, so that
// whoever brings a product's own media knows every file to make.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/headless_app.h"
#include "engine/media/media_catalogue.h"
#include "engine/platform/files.h"
#include "engine/ui/ui_graphic.h"
#include "shell/state/player_profile.h"
#include "tests/support/temp_data_folder.h"

namespace {

// The sprites of the images of the scene now, shown or not.
std::set<std::string> SpritesOf(const engine::Scene& scene) {
    std::set<std::string> sprites;
    for (const engine::Image* image : scene.FindObjectsOfType<engine::Image>(true))
        if (!image->sprite.empty())
            sprites.insert(image->sprite);
    return sprites;
}

}  // namespace

TEST(MediaListing, TheAssetsReadmeNamesEveryVideoClipAndPicture) {
    tavik_test::TempDataFolder folder;
    shell::PlayerProfile::IntroDone(true);
    shell::PlayerProfile::UserRegistered(true);
    app::HeadlessApp application;
    application.Start();
    ASSERT_TRUE(application.RunUntilScreen("MainMenu"));
    std::set<std::string> sprites = SpritesOf(application.driver().scene());
    application.driver().LoadScene("Ingame");
    application.RunFor(0.5);
    sprites.merge(SpritesOf(application.driver().scene()));
    const auto readme = engine::Files::ReadAll(app::FindAssets(std::nullopt) / "README.md");
    ASSERT_TRUE(readme);
    const engine::MediaCatalogue& catalogue = engine::MediaCatalogue::current();
    ASSERT_FALSE(catalogue.videos().empty());
    for (const engine::VideoEntry& video : catalogue.videos())
        EXPECT_NE(readme->find("`" + video.path + "`"), std::string::npos) << video.path;
    for (const engine::ClipEntry& clip : catalogue.clips())
        EXPECT_NE(readme->find("`" + clip.path + "`"), std::string::npos) << clip.path;
    for (const std::string& sprite : sprites)
        EXPECT_NE(readme->find("`sprites/" + sprite + ".png`"), std::string::npos) << sprite;
}
