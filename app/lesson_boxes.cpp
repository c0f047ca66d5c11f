// The boxes of the registration and of the settings, the spawn manager with the news row
// template, laid over the screens.
#include "app/scene_helpers.h"
#include "app/screens.h"
#include "engine/scene/object_pool.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_toggle.h"
#include "lessons/box_select_age.h"
#include "lessons/news_item.h"
#include "lessons/settings_box.h"
#include "lessons/spawn_manager.h"

namespace app {

using namespace shell;

namespace {

// Serves as the registration key, the spawner's prefab name and the row object's own name; the
// first two must agree for the spawner's name to lead to BuildNewsRow.
constexpr const char* kNewsRowPrefab = "NewsItem";

// A news row: picture, title, author, date and the read button. The title takes the
// row's height, so a Myanmar title stays readable on a small screen; the read button's
// label is no larger than the title.
constexpr float kNewsReadFontSize = 28;

engine::GameObject* BuildNewsRow(engine::GameObject* under) {
    engine::GameObject* row = Placed(kNewsRowPrefab, under, {0, 0, 900, 66});
    row->AddComponent<engine::Image>()->sprite = "news_row";
    auto* item = row->AddComponent<lessons::NewsItem>();
    item->defaultIcon = "news_default";
    auto* picture = Placed("Picture", row, {4, 4, 84, 58})->AddComponent<engine::RawImage>();
    picture->raycastTarget = false;
    item->imgIcon = picture->gameObject()->AddComponent<UI_Image>();
    item->imgIcon->imgIcon = picture;
    item->txtTitle = Text("Headline", row, {96, 2, 500, 62}, "", 34);
    item->txtAuthor = Text("Author", row, {604, 34, 148, 30}, "", 22);
    item->txtDate = Text("Date", row, {604, 2, 148, 30}, "", 22);
    item->btnRead = Button("ReadButton", row, {758, 6, 136, 54}, "ID_Read");
    item->btnRead->originalFontSize = kNewsReadFontSize;
    item->btnRead->txtFont->fontSize = kNewsReadFontSize;
    // A row is made while the application runs: its button woke before it had its text.
    item->btnRead->SetText("ID_Read", true, ELanguage::None, true);
    return row;
}

void BuildSelectAgeBox(engine::GameObject* parent) {
    auto [object, window] = box_builders::BoxPanel("Box_SelectAge", parent);
    auto* box = object->AddComponent<lessons::Box_SelectAge>();
    Text("Title", window, {40, 480, 1120, 100}, "ID_SelectAge", 52);
    // Pointers to the box's own fields let the loop below assign them. Their order must follow
    // kAgeGroups, because the same index picks both the field and its text.
    engine::Ref<UI_Button>* buttons[] = {&box->btnAgeGrup001, &box->btnAgeGrup002,
                                         &box->btnAgeGrup003, &box->btnAgeGrup004,
                                         &box->btnAgeGrup005, &box->btnAgeGrup006};
    for (int i = 0; i < 6; ++i) {
        // Two columns and three rows, filled left to right and then downwards, with y counted up
        // from the bottom. Index 3 gives column 1 and row 1, so x is 620 and y is 190. The
        // division by 2 must stay an integer one, or the rows would slant.
        const float x = 60 + (i % 2) * 560.0f, y = 330 - (i / 2) * 140.0f;
        *buttons[i] = Button("AgeGroup" + std::to_string(i + 1), window, {x, y, 520, 110},
                             lessons::Box_SelectAge::kAgeGroups[i].textId);
    }
}

void BuildSettingsBox(engine::GameObject* parent, const AppOptions& options) {
    auto [object, window] = box_builders::BoxPanel("SettingsBox", parent);
    auto* box = object->AddComponent<lessons::SettingsBox>();
    box->strPrivacyPolicyURL = options.privacyPolicyUrl;
    box->strFacebookPageID = options.socialPageId;
    Text("Title", window, {40, 500, 1120, 90}, "ID_Settings", 52);
    Text("DeviceIDLabel", window, {40, 420, 360, 70}, "ID_DeviceID", 36);
    box->txtDeviceID = Text("DeviceID", window, {400, 420, 760, 70}, "", 32);

    // The toggles are placed relative to this holder: the second starts at 580 inside it, which is
    // 620 in the window and lines up with the right-hand buttons below.
    engine::GameObject* languages = Placed("Languages", window, {40, 300, 1120, 100});
    auto* group = languages->AddComponent<engine::ToggleGroup>();
    box->btnMyanmar = Toggle("MyanmarToggle", languages, {0, 0, 540, 100}, "ID_Myanmar", group);
    box->btnEnglish = Toggle("EnglishToggle", languages, {580, 0, 540, 100}, "ID_English", group);
    // The box does not wire its language toggles: the scene does.
    box->btnMyanmar->AddEventListener(object, "onMyanmar", "");
    // Handlers are given by name as strings, with the box's object as the target, so the compiler
    // does not notice when a handler is renamed and its string is not.
    box->btnEnglish->AddEventListener(object, "onEnglish", "");

    // The four buttons form two columns at x 40 and 620. Each is 540 wide, which leaves a gap of
    // 40 between them.
    box->btnReset = Button("ResetButton", window, {40, 170, 540, 100}, "ID_Reset");
    box->btnPrivacyPolicy =
        Button("PrivacyPolicyButton", window, {620, 170, 540, 100}, "ID_ReadPrivacyPolicy");
    box->btnLikeOnFacebook =
        Button("SocialPageButton", window, {40, 40, 540, 100}, "ID_LikeOnFacebook");
    box->btnBack = Button("CloseButton", window, {620, 40, 540, 100}, "ID_Back");
}

}  // namespace

void BuildLessonBoxes(engine::GameObject* parent, const AppOptions& options) {
    // This hands over the builder without calling it, so no row exists yet. Registering comes
    // before the spawner is given the name, so the name already leads to a builder by then.
    engine::Prefabs::Register(kNewsRowPrefab, BuildNewsRow);
    auto* spawner =
        engine::GameObject::Create("SpawnManager", parent)->AddComponent<lessons::SpawnManager>();
    spawner->NewsItem = kNewsRowPrefab;
    spawner->AudioClipObj = box_builders::kSoundClipPrefab;
    BuildSelectAgeBox(parent);
    BuildSettingsBox(parent, options);
}

}  // namespace app
