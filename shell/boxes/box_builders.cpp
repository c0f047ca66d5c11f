#include "shell/boxes/box_builders.h"

#include "engine/media/audio.h"
#include "engine/scene/object_pool.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_selectable.h"
#include "engine/ui/ui_toggle.h"
#include "shell/util/ov_spawn_manager.h"
#include "shell/util/pool_object.h"
#include "shell/widgets/ui_wrappers.h"

namespace shell {

namespace box_builders {

namespace {

// The window of a box in the middle of the canvas.
constexpr engine::Rect kWindow{360, 240, 1200, 600};

}  // namespace

BoxObjects BoxPanel(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* box = FillParent(name, parent);
    box->AddComponent<engine::CanvasGroup>();
    engine::GameObject* panel = FillParent("Panel", box);
    auto* backdrop = panel->AddComponent<engine::Image>();
    backdrop->sprite = "box_backdrop";
    backdrop->color = engine::Color{0.05f, 0.05f, 0.1f, 1};
    engine::GameObject* window = Placed("Window", panel, kWindow);
    window->AddComponent<engine::Image>()->sprite = "box_window";
    return {box, window};
}

BoxObjects BoxWindow(const std::string& name, engine::GameObject* parent, engine::Rect rect) {
    engine::GameObject* box = FillParent(name, parent);
    box->AddComponent<engine::CanvasGroup>();
    engine::GameObject* panel = FillParent("Panel", box);
    engine::GameObject* window = Placed("Window", panel, rect);
    auto* frame = window->AddComponent<engine::Image>();
    frame->sprite = "box_window";
    frame->raycastTarget = false;
    return {box, window};
}

engine::GameObject* Placed(const std::string& name, engine::GameObject* parent, engine::Rect r) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto& rect = object->rectTransform();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {r.x, r.y};
    rect.sizeDelta = {r.width, r.height};
    return object;
}

engine::GameObject* FillParent(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto& rect = object->rectTransform();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {0, 0};
    return object;
}

engine::GameObject* HiddenFillParent(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* object = FillParent(name, parent);
    auto* group = object->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    return object;
}

FontSelector* Text(const std::string& name, engine::GameObject* parent, engine::Rect rect,
                   const std::string& textId, float fontSize) {
    engine::GameObject* object = Placed(name, parent, rect);
    auto* label = object->AddComponent<engine::Label>();
    label->fontSize = fontSize;
    label->raycastTarget = false;
    auto* text = object->AddComponent<FontSelector>();
    text->strID = textId;
    text->bChangeAtStart = !textId.empty();
    return text;
}

UI_Button* Button(const std::string& name, engine::GameObject* parent, engine::Rect rect,
                  const std::string& textId) {
    engine::GameObject* object = Placed(name, parent, rect);
    auto* background = object->AddComponent<engine::Image>();
    background->sprite = "button";
    auto* control = object->AddComponent<engine::Button>();
    control->targetGraphic = background;
    auto* label = object->AddComponent<engine::Label>();
    label->fontSize = 40;
    label->raycastTarget = false;
    auto* button = object->AddComponent<UI_Button>();
    button->txtFont = label;
    button->strID = textId;
    button->bChangeAtStart = true;
    return button;
}

UI_ToggleButton* Toggle(const std::string& name, engine::GameObject* parent, engine::Rect rect,
                        const std::string& textId, engine::ToggleGroup* group) {
    engine::GameObject* object = Placed(name, parent, rect);
    auto* background = object->AddComponent<engine::Image>();
    background->sprite = "toggle";
    auto* control = object->AddComponent<engine::Toggle>();
    control->targetGraphic = background;
    auto* check = Placed("Check", object, {10, (rect.height - 60) / 2, 60, 60})
                      ->AddComponent<engine::Image>();
    check->sprite = "check";
    check->raycastTarget = false;
    control->graphic = check;
    Text("Label", object, {90, 0, rect.width - 100, rect.height}, textId, 40);
    if (group)
        control->SetGroup(group);
    auto* toggle = object->AddComponent<UI_ToggleButton>();
    toggle->btnMain = control;
    return toggle;
}

UI_MessageBox* BuildMessageBox(engine::GameObject* parent) {
    auto [object, window] = BoxPanel("UI_MessageBox", parent);
    auto* box = object->AddComponent<UI_MessageBox>();
    box->txtTitle = Text("Title", window, {40, 460, 1120, 110}, "", 56);
    box->txtDescription = Text("Text", window, {40, 180, 1120, 260}, "", 44);
    box->btnEnter = Button("OKButton", window, {120, 40, 400, 120}, "ID_OK");
    box->btnBack = Button("CancelButton", window, {680, 40, 400, 120}, "ID_Cancel");
    return box;
}

BusyIndicatorBox* BuildBusyIndicatorBox(engine::GameObject* parent) {
    auto [object, window] = BoxPanel("BusyIndicatorBox", parent);
    auto* spinner = Placed("Spinner", window, {500, 300, 200, 200})->AddComponent<engine::Image>();
    spinner->raycastTarget = false;
    auto* box = object->AddComponent<BusyIndicatorBox>();
    box->imageIcon = spinner;
    for (int i = 0; i < 8; ++i)
        box->frames.push_back("spinner_" + std::to_string(i));
    box->txtTitle = Text("Title", window, {40, 460, 1120, 110}, "ID_PleaseWait", 56);
    box->txtStatus = Text("Status", window, {40, 120, 1120, 140}, "", 44);
    return box;
}

ToastBox* BuildToastBox(engine::GameObject* parent) {
    engine::GameObject* object = FillParent("ToastBox", parent);
    object->AddComponent<engine::CanvasGroup>();
    engine::GameObject* strip = Placed("Panel", object, {360, 80, 1200, 160});
    strip->AddComponent<engine::Image>()->sprite = "toast";
    auto* box = object->AddComponent<ToastBox>();
    box->txtMessage = Text("Message", strip, {20, 20, 1160, 120}, "", 44);
    box->bDisableBackButton = true;
    return box;
}

UI_FontManager* BuildFontManager(engine::GameObject* parent) {
    return engine::GameObject::Create("UI_FontManager", parent)->AddComponent<UI_FontManager>();
}

SoundManager* BuildSoundManager(engine::GameObject* parent) {
    engine::Prefabs::Register(kSoundClipPrefab, [](engine::GameObject* under) {
        engine::GameObject* player = engine::GameObject::Create(kSoundClipPrefab, under);
        player->AddComponent<engine::AudioSource>();
        player->AddComponent<PoolObject>();
        return player;
    });
    engine::GameObject* object = engine::GameObject::Create("SoundManager", parent);
    auto* music = object->AddComponent<engine::AudioSource>();
    music->clip = engine::Resources::LoadAudioClip("SoundEffects/MenuMusic");
    music->loop = true;
    auto* manager = object->AddComponent<SoundManager>();
    manager->soundClip = kSoundClipPrefab;
    engine::GameObject::Create("OV_SpawnManager", parent)->AddComponent<OV_SpawnManager>();
    return manager;
}

MediaPlayerManager* BuildVideoControls(engine::GameObject* parent) {
    engine::GameObject* canvasObject = HiddenFillParent("MovieCanvas", parent);
    auto* surface = canvasObject->AddComponent<engine::RawImage>();
    surface->color = engine::Color::Black();
    auto* player = canvasObject->AddComponent<engine::VideoPlayer>();
    player->renderTarget = surface;

    auto* pause =
        Placed("PauseImage", canvasObject, {860, 440, 200, 200})->AddComponent<engine::Image>();
    pause->sprite = "pause";
    pause->raycastTarget = false;

    auto* manager = engine::GameObject::Create("MediaPlayerManager", parent)
                        ->AddComponent<MediaPlayerManager>();
    manager->mediaPlayer = player;
    manager->rawMovieImage = surface;
    manager->imgPause = pause;
    manager->btnSkip = Button("SkipButton", canvasObject, {1560, 40, 320, 120}, "ID_Skip");
    manager->btnNext = Button("NextButton", canvasObject, {1200, 40, 320, 120}, "ID_Next");
    // Play/Pause keeps clear of the corner where the screens beneath have their Back
    // button: a tap there by habit during a video must not pause it.
    manager->btnPlayPause =
        Button("PlayPauseButton", canvasObject, {400, 40, 320, 120}, "ID_PlayPause");
    manager->btnSkip->gameObject()->SetActive(false);
    manager->btnNext->gameObject()->SetActive(false);
    player->AddListener(manager);

    engine::GameObject* seek = Placed("PositionSlider", canvasObject, {760, 80, 400, 40});
    seek->AddComponent<engine::Image>()->sprite = "seek_bar";
    auto* positions = engine::GameObject::Create("VideoPositionManager", parent)
                          ->AddComponent<VideoPositionManager>();
    positions->mediaPlayer = player;
    positions->positionSlider = seek->AddComponent<UI_VideoPositionSlider>();
    return manager;
}

FadeManager* BuildFadeManager(engine::GameObject* parent) {
    engine::GameObject* faderObject = FillParent("FadeManager", parent);
    faderObject->AddComponent<engine::CanvasGroup>();
    auto* cover = FillParent("Cover", faderObject)->AddComponent<engine::Image>();
    cover->sprite = "black";
    cover->color = engine::Color::Black();
    auto* fader = faderObject->AddComponent<FadeManager>();
    fader->bHideOnStart = false;
    fader->bDisableBackButton = true;
    return fader;
}

void BuildPopupBoxes(engine::GameObject* parent) {
    BuildFontManager(parent);
    BuildSoundManager(parent);
    BuildBusyIndicatorBox(parent);
    BuildToastBox(parent);
    BuildMessageBox(parent);
}

}  // namespace box_builders

}  // namespace shell
