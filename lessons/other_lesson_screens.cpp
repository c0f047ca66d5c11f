/*
 * Holds the behaviour of the plain screens: leaving for the main menu, choosing an
 * acknowledgements page, folding the mine list and reading a content record. Screens share the
 * back action by deriving from BackToMainMenu. The mine list is folded by scaling its object, with
 * the open state kept by the caller.
 */
#include "lessons/other_lesson_screens.h"

#include <cctype>
#include <cmath>

#include "engine/core/tween.h"
#include "engine/util/ascii.h"
#include "server_core/ov_utility.h"
#include "shell/screens/main_menu_manager.h"
#include "shell/state/player_profile.h"

namespace lessons {

// Keeps no state: the caller passes the state it wants, and a null list is ignored.
void ToggleMineList(engine::GameObject* moreMines, bool open) {
    if (!moreMines)
        return;
    engine::Tweens::LocalScale(moreMines, open ? engine::Vector3::One() : engine::Vector3{0, 0, 0},
                               open ? 0.3 : 0.2)
        .SetEase(open ? engine::Ease::OutQuart : engine::Ease::OutQuad);
}

void BackToMainMenu::onBack() {
    // No member is used after the menu is destroyed; the manager is fetched through its static
    // accessor.
    DestroyMenu();
    if (shell::MainMenuManager* manager = shell::MainMenuManager::instance())
        manager->CreateBox(shell::MenuType::MainMenu);
}

Menu_Appreciations::Menu_Appreciations() {
    RegisterHandler("onEnglish", [this] { onEnglish(); });
    RegisterHandler("onMyanmar", [this] { onMyanmar(); });
}

void Menu_Appreciations::SetupMenu() {
    Menu::SetupMenu();
    // The table holds references to the page members, so it costs no copies and pairs each page
    // with its language name in lower case.
    const struct {
        engine::Ref<engine::GameObject>& page;
        const char* language;
    } pages[] = {{objEnglish, "english"}, {objMyanmar, "myanmar"}, {objKachin, "kachin"},
                 {objKaren, "karen"},     {objTaAng, "taang"},     {objShan, "shan"}};
    for (const auto& [page, language] : pages)
        if (page)
            page->SetActive(false);
    // Lowered to match the table, so a stored "English" finds "english".
    const std::string language = engine::AsciiLower(shell::PlayerProfile::Language());
    for (const auto& [page, name] : pages)
        if (page && language == name)
            page->SetActive(true);
}

void Menu_Appreciations::onEnglish() {
    if (objEnglish)
        objEnglish->SetActive(true);
    if (objMyanmar)
        objMyanmar->SetActive(false);
}

void Menu_Appreciations::onMyanmar() {
    if (objEnglish)
        objEnglish->SetActive(false);
    if (objMyanmar)
        objMyanmar->SetActive(true);
}

Menu_Videos::Menu_Videos() {
    RegisterHandler("onMines", [this] { onMines(); });
    RegisterHandler("onAntiTank", [this] { onAntiTank(); });
    RegisterHandler("onAntiPersonal", [this] { onAntiPersonal(); });
    RegisterHandler("onUXO", [this] { onUXO(); });
    RegisterHandler("onIED", [this] { onIED(); });
    RegisterHandler("onExam", [this] { onExam(); });
}

void Menu_Videos::onMines() {
    // The flag still holds the old state here, so its opposite is the wanted one: the first press
    // passes true and opens the list.
    ToggleMineList(moreMines.get(), !bMineClicked);
    bMineClicked = !bMineClicked;
}

namespace {

// A number truncated to int; one outside the range of int (or not a number) reads as 0.
int TruncatedInt(double value) {
    // Converting a double that does not fit an int is undefined in C++, so the range is tested
    // first. The limits allow for truncation: 2147483647.9 still becomes 2147483647, while
    // 2147483648.0 gives 0.
    if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0)
        return 0;
    return static_cast<int>(value);
}

}  // namespace

void ContentInfo::SetData(const Orvanta::Table& data) {
    using Orvanta::OV_Utility;
    // Numbers are read as doubles and cut towards zero, so 2.7 is stored as 2.
    ChapterNum = TruncatedInt(OV_Utility::ParseDouble(data, "chapter_num"));
    LessonNum = TruncatedInt(OV_Utility::ParseDouble(data, "lesson_num"));
    ContentID = OV_Utility::ParseString(data, "content_id");
    TextID = OV_Utility::ParseString(data, "text_id");
    Title = OV_Utility::ParseString(data, "title");
    ContentEng = OV_Utility::ParseString(data, "content_eng");
    ContentMM = OV_Utility::ParseString(data, "content_mm");
}

}  // namespace lessons
