#include "app/screen_view.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/console_front_end.h"
#include "app/control_numbers.h"
#include "app/headless_app.h"
#include "engine/core/tween.h"
#include "engine/platform/device.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/ui_graphic.h"
#include "myanmar_text/ventext.h"
#include "server_core/ov_utility.h"
#include "shell/boxes/box_builders.h"
#include "shell/state/localisation.h"
#include "shell/widgets/font_selector.h"
#include "tests/support/temp_data_folder.h"

using namespace shell;

namespace {

// Children read these texts: each Myanmar text of both tables must come back from the
// presentation encoding exactly as written.
TEST(ReadableText, EveryMyanmarTextOfTheTablesComesBackFromItsShapedForm) {
    const app::TextTables tables = app::LoadTextTables(app::FindAssets(std::nullopt));
    ASSERT_TRUE(tables.application && tables.platform);
    int checked = 0;
    for (const auto& text : {*tables.application, *tables.platform}) {
        const auto table = Orvanta::OV_Utility::LoadJObject(text);
        for (const auto& row : Orvanta::OV_Utility::ParseArray(table, "Sheet1")) {
            const std::string id = Orvanta::OV_Utility::ParseString(row, "ID", false);
            const std::string english = Orvanta::OV_Utility::ParseString(row, "EN", false);
            const std::string myanmar = Orvanta::OV_Utility::ParseString(row, "UNICODE", false);
            EXPECT_FALSE(english.empty()) << id;
            EXPECT_FALSE(myanmar.empty()) << id;
            const std::string shaped = Quenlith::Ventext::Ventext::processText(
                std::string_view(myanmar), Quenlith::Ventext::Ventext::TEXT_UNICODE, true, false);
            EXPECT_EQ(app::ReadableText(shaped), myanmar) << id;
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
    EXPECT_EQ(app::ReadableText("plain text"), "plain text");
    // A vowel under a letter closed by an asat (news and names bring such words).
    for (const std::string word : {"ကျွန်ုပ်", "ကန့်လန့်ဖြတ်"}) {
        EXPECT_EQ(
            app::ReadableText(Quenlith::Ventext::Ventext::processText(
                std::string_view(word), Quenlith::Ventext::Ventext::TEXT_UNICODE, true, false)),
            word);
    }
}

TEST(TextTables, HoldEveryTextIdTheScenesShow) {
    tavik_test::TempDataFolder folder;
    app::HeadlessApp application;
    application.Start();
    ASSERT_TRUE(application.RunUntilScreen("IntroMenu"));
    const auto& scene = application.driver().scene();
    Localisation* localisation = Localisation::instance();
    ASSERT_NE(localisation, nullptr);
    int texts = 0;
    for (FontSelector* text : scene.FindObjectsOfType<FontSelector>(true)) {
        if (text->strID.empty())
            continue;  // a box's text, set when it is shown
        EXPECT_TRUE(localisation->stringIDMap.contains(text->strID))
            << text->gameObject()->Path() << " shows " << text->strID;
        ++texts;
    }
    // Only texts that carry an id are counted, so a scene holding nothing but id-less texts fails
    // here instead of passing unchecked.
    EXPECT_GT(texts, 13);
}

}  // namespace

TEST(ConsoleView, AnOpenVideoShowsAsItsPathWithABarOfTenSteps) {
    app::ScreenView view;
    view.screen = "ThreatsMenu";
    // A share of 0.46 is 4.6 of ten steps and must show four marks, so a started step is not
    // drawn; 1.0 fills all ten. The last field picks the sign in front: true gives ">", false
    // gives "||".
    view.videos = {{"Videos/Threats/Intro.mp4", 0.46f, true}, {"Videos/Other.mp4", 1.0f, false}};
    const std::string text = app::ConsoleFrontEnd::Render(view);
    EXPECT_NE(text.find("  > Videos/Threats/Intro.mp4 [####......]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  || Videos/Other.mp4 [##########]\n"), std::string::npos) << text;
}

TEST(ReadScreen, ALabelScaledDownToNothingIsNotSeen) {
    engine::HeadlessDriver driver;
    driver.RegisterScene("View", [](engine::Scene&) {
        engine::GameObject* canvas = box_builders::FillParent("Canvas", nullptr);
        for (const char* name : {"Shown", "Shrunk"}) {
            auto* label = box_builders::Placed(name, canvas, {100, 100, 300, 80})
                              ->AddComponent<engine::Label>();
            label->text = name;
        }
        canvas->FindChild("Shrunk")->transform().localScale = {0, 0, 0};
    });
    driver.LoadScene("View");
    driver.Tick();
    const app::ScreenView view = app::ReadScreen(driver.scene());
    ASSERT_EQ(view.items.size(), 1u);
    EXPECT_EQ(view.items[0].text, "Shown");
}

// A box flies in over a screen while one of its controls goes away: what is listed keeps
// its number, the box's button shows only once it has landed, and a control with two
// labels is listed once.
TEST(ConsoleView, AControlKeepsItsNumberWhileOthersComeGoAndFly) {
    tavik_test::TempDataFolder folder;
    engine::HeadlessDriver driver;
    driver.RegisterScene("View", [](engine::Scene&) {
        engine::GameObject* canvas = box_builders::FillParent("Canvas", nullptr);
        const auto button = [canvas](const char* name, engine::Rect rect) {
            engine::GameObject* object = box_builders::Placed(name, canvas, rect);
            object->AddComponent<engine::Image>();
            object->AddComponent<engine::Button>();
            auto* label = box_builders::FillParent("Label", object)->AddComponent<engine::Label>();
            label->text = name;
            return object;
        };
        button("Found", {100, 800, 300, 100});
        engine::GameObject* back = button("Back", {100, 100, 300, 100});
        auto* icon =
            box_builders::Placed("Icon", back, {0, 0, 50, 50})->AddComponent<engine::Label>();
        icon->text = "<";
        button("Threats", {600, 100, 300, 100});
        // The box's button starts off the canvas and flies to its place over a second.
        engine::GameObject* ok = button("OK", {-900, 500, 300, 100});
        engine::Tweens::AnchoredPosition(ok, {800, 500}, 1.0);
    });
    driver.LoadScene("View");
    app::ControlNumbers numbers;
    std::map<std::string, int> first;
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == 20)
            driver.scene().Find("Canvas/Found")->SetActive(false);
        driver.Tick();
        app::ScreenView view = app::ReadScreen(driver.scene());
        numbers.Apply(view);
        const bool flying = engine::Tweens::IsTweening(driver.scene().Find("Canvas/OK"));
        std::set<int> used;
        for (const app::ViewItem& item : view.items) {
            ASSERT_TRUE(item.isButton);
            EXPECT_NE(item.text, "<") << "a control's second label is not listed";
            EXPECT_TRUE(used.insert(item.number).second)
                << item.number << " twice, frame " << frame;
            EXPECT_FALSE(flying && item.text == "OK") << "listed in flight, frame " << frame;
            auto [known, added] = first.try_emplace(item.text, item.number);
            EXPECT_EQ(item.number, known->second) << item.text << " renumbered, frame " << frame;
        }
    }
    EXPECT_EQ(first["Found"], 1);
    EXPECT_EQ(first["Back"], 2);
    EXPECT_EQ(first["Threats"], 3);
    EXPECT_EQ(first["OK"], 4) << "the landed button is numbered after those already there";
}

// A new screen, or a new step of one screen whose earlier controls are all gone (the
// intro's videos, then its game), numbers from 1.
TEST(ConsoleView, ANewScreenNumbersFromOne) {
    app::ControlNumbers numbers;
    const auto read = [&](const std::string& screen, std::vector<std::string> controls,
                          const std::string& title = "") {
        app::ScreenView view;
        view.screen = screen;
        view.title = title;
        for (const std::string& control : controls)
            view.items.push_back({.text = control, .isButton = true, .control = control});
        numbers.Apply(view);  // first sight: not known to stand still yet
        view = {};
        view.screen = screen;
        view.title = title;
        for (const std::string& control : controls)
            view.items.push_back({.text = control, .isButton = true, .control = control});
        numbers.Apply(view);
        std::vector<int> shown;
        for (const app::ViewItem& item : view.items)
            shown.push_back(item.number);
        return shown;
    };
    EXPECT_EQ(read("MainMenu", {"A", "B", "C"}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(read("MainMenu", {"C"}), (std::vector<int>{3}));
    EXPECT_EQ(read("ThreatsMenu", {"C", "D"}), (std::vector<int>{1, 2}));
    EXPECT_EQ(read("ThreatsMenu", {"D", "E"}), (std::vector<int>{2, 3}));
    EXPECT_EQ(read("ThreatsMenu", {"F", "G"}), (std::vector<int>{1, 2}));
    EXPECT_EQ(read("ThreatsMenu", {"F", "G", "H"}, "Registration"), (std::vector<int>{1, 2, 3}));
    // A title seen before on the screen brings its numbers back (a menu after its box).
    EXPECT_EQ(read("ThreatsMenu", {"S"}, "Settings"), (std::vector<int>{1}));
    EXPECT_EQ(read("ThreatsMenu", {"H", "F", "G"}, "Registration"), (std::vector<int>{3, 1, 2}));
}

// A control fading in or out is left out until it settles, as one flying in is: during a
// cross-fade the old step's controls and the new step's are not listed side by side.
TEST(ConsoleView, AFadingControlIsListedOnceItsOpacityStandsStill) {
    app::ControlNumbers numbers;
    const auto listed = [&](float opacity) {
        app::ScreenView view;
        view.screen = "IntroMenu";
        view.items.push_back(
            {.text = "Next", .isButton = true, .control = "Next", .opacity = opacity});
        numbers.Apply(view);
        return view.items.size();
    };
    EXPECT_EQ(listed(0.2f), 0u);
    EXPECT_EQ(listed(0.6f), 0u) << "still fading in";
    EXPECT_EQ(listed(1.0f), 0u);
    EXPECT_EQ(listed(1.0f), 1u) << "settled";
}

// The rows of a list made from one template (the news) share their paths: each row's
// button is a control of its own, listed and numbered.
TEST(ConsoleView, RowsMadeFromOneTemplateAreEachNumbered) {
    int rows[3];
    const auto view = [&] {
        app::ScreenView read;
        read.screen = "NewsMenu";
        for (int i = 0; i < 3; ++i)
            read.items.push_back({.text = "Read",
                                  .isButton = true,
                                  .control = "Canvas/List/NewsItem/ReadButton",
                                  .controlObject = &rows[i],
                                  .shown = {0, 100.0f * i, 200, 60}});
        return read;
    };
    app::ControlNumbers numbers;
    app::ScreenView first = view();
    numbers.Apply(first);
    app::ScreenView second = view();
    numbers.Apply(second);
    ASSERT_EQ(second.items.size(), 3u);
    EXPECT_EQ(second.items[0].number, 1);
    EXPECT_EQ(second.items[2].number, 3);
}

// The console cannot open a browser: a link the application opens (the privacy policy,
// a survivor's story, the social page) is printed as the address to open.
TEST(ConsoleView, ALinkTheApplicationOpensIsPrintedAsTheAddressToOpen) {
    tavik_test::TempDataFolder folder;
    engine::HeadlessDriver driver;
    driver.RegisterScene("View", [](engine::Scene&) {
        engine::GameObject* canvas = box_builders::FillParent("Canvas", nullptr);
        box_builders::Placed("Title", canvas, {100, 100, 600, 80})
            ->AddComponent<engine::Label>()
            ->text = "Settings";
    });
    driver.LoadScene("View");
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    char* printed = nullptr;
    size_t size = 0;
    std::FILE* output = ::open_memstream(&printed, &size);
    ASSERT_NE(output, nullptr);
    {
        app::ConsoleFrontEnd console(driver.engine(), input[0], output, false);
        engine::Device::OpenURL("https://example.org/privacy?lang=my");
        for (int frame = 0; frame < 20; ++frame) {
            driver.Tick();
            ASSERT_TRUE(console.Poll());
        }
    }
    std::fclose(output);
    const std::string text(printed, size);
    std::free(printed);
    ::close(input[0]);
    ::close(input[1]);
    EXPECT_NE(text.find("Settings\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Open this address in a browser: https://example.org/privacy?lang=my\n"),
              std::string::npos)
        << text;
}

// A screen taller than the terminal is paged with its title and Back in view: the rows of
// its scrolled list, or, on a screen without one (the news rows all fit the window), all
// but its title and Back.
TEST(ConsoleView, AListTallerThanTheTerminalIsPagedWithBackInView) {
    for (bool scrolled : {true, false}) {
        SCOPED_TRACE(scrolled ? "a scrolled list" : "no scrolled list");
        app::ScreenView view;
        view.title = "News";
        view.items.push_back({.text = "News"});
        for (int i = 1; i <= 60; ++i)
            view.items.push_back({.text = "Story " + std::to_string(i),
                                  .isButton = true,
                                  .control = "Story" + std::to_string(i),
                                  .number = i,
                                  .inList = scrolled});
        view.items.push_back({.text = "Back",
                              .textId = "ID_Back",
                              .isButton = true,
                              .control = "Back",
                              .number = 61});
        std::string seen;
        for (int page : {0, 1, 5}) {
            int asked = page;
            const std::string text = app::ConsoleFrontEnd::Render(view, 50, &asked);
            EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 49) << text;
            EXPECT_NE(text.find("== Tavik Lessons: News ==\n"), std::string::npos) << text;
            EXPECT_NE(text.find("  [61] Back\n"), std::string::npos) << text;
            EXPECT_NE(text.find("page " + std::to_string(asked + 1) + " of 2"), std::string::npos);
            seen += text;
        }
        for (int i = 1; i <= 60; ++i)
            EXPECT_NE(seen.find("] Story " + std::to_string(i) + "\n"), std::string::npos) << i;
        EXPECT_EQ(app::ConsoleFrontEnd::Render(view).find("page"), std::string::npos);
    }
}

TEST(ConsoleView, AValueIsReadWithItsCaption) {
    struct Case {
        engine::Rect value;
        std::string text;
        bool joins;
    };
    const engine::Rect caption{20, 110, 260, 60};
    const Case cases[] = {
        {{20, 20, 260, 90}, "0/7", true},        // below, in its column
        {{300, 110, 100, 60}, "x၁", true},       // right of it, on its row
        {{20, 20, 260, 90}, "Tap them", false},  // not a value
        {{900, 20, 260, 90}, "3", false},        // elsewhere
    };
    for (const Case& c : cases) {
        app::ScreenView view;
        view.items = {{.text = "Sorted", .shown = caption}, {.text = c.text, .shown = c.value}};
        app::JoinValuesToCaptions(view);
        if (c.joins) {
            ASSERT_EQ(view.items.size(), 1u) << c.text;
            EXPECT_EQ(view.items[0].text, "Sorted: " + c.text);
        } else {
            EXPECT_EQ(view.items.size(), 2u) << c.text;
        }
    }
}
