#pragma once
// A small scene for the box, widget and sound tests: localisation with a short table in
// English and Myanmar, the font manager, the sound manager and the boxes of the scene
// builders, run by the headless driver on a fresh data folder.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/media/media_catalogue.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/input.h"
#include "shell/boxes/box_builders.h"
#include "shell/state/global_variables.h"
#include "shell/state/localisation.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

namespace box_test {

inline const char* kTable = R"({"Sheet1":[
  {"ID":"ID_Warning","EN":"Warning","UNICODE":"သတိ"},
  {"ID":"ID_QuitMessage","EN":"Quit?","UNICODE":"ထွက်မလား"},
  {"ID":"ID_OK","EN":"OK","UNICODE":"အိုကေ"},
  {"ID":"ID_Cancel","EN":"Cancel","UNICODE":"မလုပ်"},
  {"ID":"ID_Count","EN":"Count 10","UNICODE":"10 ခု"}
]})";

// Records every answer and call by name it receives: (handler, argument).
struct Recorder : engine::Component {
    std::vector<std::pair<std::string, engine::Value>> calls;
    explicit Recorder(std::vector<std::string> handlers) {
        for (const auto& handler : handlers)
            RegisterHandler(handler, [this, handler](const engine::Value& value) {
                calls.emplace_back(handler, value);
            });
    }
    size_t Count(const std::string& handler) const {
        size_t n = 0;
        for (const auto& call : calls)
            n += call.first == handler;
        return n;
    }
};

struct BoxScene : ::testing::Test {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    engine::HeadlessDriver driver;
    engine::GameObject* canvas = nullptr;
    shell::Localisation* localisation = nullptr;

    // Builds the scene: localisation (English), the boxes, then `extra`; runs one frame.
    void Load(const std::function<void()>& extra = nullptr) {
        engine::MediaCatalogue::current().LoadFile(engine::MediaCatalogue::DefaultPath());
        driver.RegisterScene("Menu", [this, extra](engine::Scene&) {
            canvas = shell::box_builders::FillParent("Canvas", nullptr);
            localisation = engine::GameObject::Create("Localisation", canvas)
                               ->AddComponent<shell::Localisation>();
            localisation->LanguageConfig = kTable;
            localisation->defaultLanguage = shell::ELanguage::English;
            shell::box_builders::BuildPopupBoxes(canvas);
            if (extra)
                extra();
        });
        driver.LoadScene("Menu");
        driver.Tick();
    }

    void PressBack() {
        engine::Input::PressBack();
        driver.Tick();
    }
};

}  // namespace box_test
