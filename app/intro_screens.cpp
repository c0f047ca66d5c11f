// The intro: its screen with the Next button over its own panel, and the find-the-hidden-
// mines game inside it (a full-screen picture of a field with fourteen items, the score
// row and Done). The intro's cut-scenes bring in the game panel, the hidden mines and the
// answer texts through their cues.
#include <string>

#include "app/scene_cue.h"
#include "app/scene_helpers.h"
#include "app/screens.h"
#include "engine/media/cutscene.h"
#include "engine/ui/ui_graphic.h"
#include "lessons/game002_intro.h"
#include "lessons/menu_intro.h"
#include "lessons/mine_button.h"

namespace app {

using namespace shell;

namespace {

using lessons::Game002_Intro;
using lessons::MineButton;

enum class Item { Mine, Hidden, Safe };

struct ItemPlace {
    Item kind;
    const char* textId;
    const char* sprite;
    engine::Vector2 fromTopLeft;
};

// The picture, row by row: seven mines to find, three hidden under the ground, four safe.
// Five columns of three rows, the mines on one square of a checkerboard and the others
// on the other, spaced so that the reveal (which raises an item 50 units and grows it to
// 1.5 times its size, the mines of one phase and then the other items) leaves every item
// and its label in view.
constexpr float kColumns[] = {220, 590, 960, 1330, 1700};
constexpr float kRows[] = {360, 575, 790};
constexpr ItemPlace kItems[] = {
    {Item::Mine, "ID_IntroItem01", "mine_round", {kColumns[0], kRows[0]}},
    {Item::Safe, "ID_IntroSafe01", "flower", {kColumns[1], kRows[0]}},
    {Item::Mine, "ID_IntroItem02", "mine_shell", {kColumns[2], kRows[0]}},
    {Item::Hidden, "ID_IntroHiddenMine", "mine_buried", {kColumns[3], kRows[0]}},
    {Item::Mine, "ID_IntroItem03", "mine_wire", {kColumns[4], kRows[0]}},
    {Item::Safe, "ID_IntroSafe02", "rock", {kColumns[0], kRows[1]}},
    {Item::Mine, "ID_IntroItem04", "mine_box", {kColumns[1], kRows[1]}},
    {Item::Hidden, "ID_IntroHiddenMine", "mine_buried", {kColumns[2], kRows[1]}},
    {Item::Mine, "ID_IntroItem05", "mine_tube", {kColumns[3], kRows[1]}},
    {Item::Safe, "ID_IntroSafe03", "basket", {kColumns[4], kRows[1]}},
    {Item::Mine, "ID_IntroItem06", "mine_plastic", {kColumns[0], kRows[2]}},
    {Item::Hidden, "ID_IntroHiddenMine", "mine_buried", {kColumns[1], kRows[2]}},
    {Item::Mine, "ID_IntroItem07", "mine_lump", {kColumns[2], kRows[2]}},
    {Item::Safe, "ID_IntroSafe04", "branch", {kColumns[3], kRows[2]}},
};

constexpr engine::Vector2 kItemSize{280, 130};
// Below the lowest row of items, left of Done.
constexpr engine::Rect kAnswerRect{40, 30, 1480, 150};
constexpr float kItemFontSize = 30;

// Items sit by their centre, counted from the picture's top-left corner: the anchored
// space in which a found mine flies to the score row. The glow blinks over the item's
// picture and under its label, in the colour of what the item is: warning red for a
// mine, green for a safe thing.
MineButton* AddItem(engine::GameObject* layer, const ItemPlace& place, int index) {
    UI_Button* button = Button("Item" + std::to_string(index), layer,
                               {0, 0, kItemSize.x, kItemSize.y}, place.textId);
    engine::GameObject* object = button->gameObject();
    auto& rect = object->rectTransform();
    rect.anchorMin = rect.anchorMax = {0, 1};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {place.fromTopLeft.x, -place.fromTopLeft.y};
    button->bScaleOnClicked = false;
    auto* picture = object->GetComponent<engine::Image>();
    picture->sprite = place.sprite;
    auto* glow = FillParent("Glow", object)->AddComponent<engine::Image>();
    glow->sprite = place.kind == Item::Safe ? "glow_safe" : "glow_danger";
    glow->color = {1, 1, 1, 0};
    glow->raycastTarget = false;
    // The label moves from the button's own object to a child after the glow.
    object->GetComponent<engine::Label>()->SetEnabled(false);
    auto* caption = FillParent("Label", object)->AddComponent<engine::Label>();
    caption->fontSize = kItemFontSize;
    caption->raycastTarget = false;
    button->txtFont = caption;
    auto* mine = object->AddComponent<MineButton>();
    mine->imgIcon = picture;
    mine->imgGlow = glow;
    mine->isClickable = place.kind == Item::Mine;
    mine->isHidden = place.kind == Item::Hidden;
    mine->isSafe = place.kind == Item::Safe;
    return mine;
}

engine::CutScene* AddCutScene(engine::GameObject* object, const char* name) {
    auto* cutScene = object->AddComponent<engine::CutScene>();
    cutScene->cutsceneName = name;
    return cutScene;
}

}  // namespace

// The game's panel inside the intro screen: hidden until the game starts, an opaque
// picture over the whole screen while it runs.
Game002_Intro* BuildIntroGame(engine::GameObject* screen) {
    engine::GameObject* panel = CuedLayer("IntroGame", screen);
    auto* field = FillParent("Field", panel)->AddComponent<engine::Image>();
    field->sprite = "intro_field";
    field->color = {0.35f, 0.5f, 0.25f, 1};

    auto* game = panel->AddComponent<Game002_Intro>();
    game->canvasGame = panel->GetComponent<engine::CanvasGroup>();
    game->cutSceneIntroGame = AddCutScene(panel, "IntroGameStart");
    game->cutSceneAnswer01 = AddCutScene(panel, "IntroAnswer01");
    game->cutSceneAnswer02 = AddCutScene(panel, "IntroAnswer02");
    game->cutSceneAnswer03 = AddCutScene(panel, "IntroAnswer03");

    Text("Title", panel, {720, 960, 1160, 100}, "ID_IntroGameTitle", 56);
    Text("Hint", panel, {720, 880, 1160, 70}, "ID_IntroGameHint", 36);

    // The score row; a found mine flies to MineButton::kScoreRowPosition on it.
    engine::GameObject* scores = Placed("Scores", panel, {40, 940, 640, 110});
    game->objScores = scores;
    for (int i = 0; i < Game002_Intro::kAllMines; ++i) {
        auto* icon = Placed("Icon" + std::to_string(i), scores, {10.0f + 64.0f * i, 23, 64, 64})
                         ->AddComponent<engine::Image>();
        icon->raycastTarget = false;
        icon->transform().localScale = {0, 0, 0};
        game->collectedMines.emplace_back(icon);
    }
    auto* count = Placed("Count", scores, {480, 10, 150, 90})->AddComponent<engine::Label>();
    count->fontSize = 48;
    count->raycastTarget = false;
    count->text = "x 0";
    game->txtScores = count;

    engine::GameObject* items = FillParent("Items", panel);
    engine::GameObject* hidden = CuedLayer("HiddenMines", panel);
    int index = 0;
    for (const ItemPlace& place : kItems) {
        engine::GameObject* layer = place.kind == Item::Hidden ? hidden : items;
        game->btnMines.emplace_back(AddItem(layer, place, ++index));
    }

    engine::GameObject* answers = FillParent("Answers", panel);
    const struct {
        const char* name;
        const char* textId;
    } kAnswers[] = {{"Answer01", "ID_IntroAnswerAll"},
                    {"Answer02", "ID_IntroAnswerSome"},
                    {"Answer03", "ID_IntroAnswerNone"}};
    for (const auto& answer : kAnswers)
        Text("Text", CuedLayer(answer.name, answers), kAnswerRect, answer.textId, 40);

    game->btnDone = Button("Done", panel, {1560, 40, 320, 120}, "ID_Done");
    return game;
}

void BuildIntroScreens(engine::GameObject* parent, MainMenuManager& manager) {
    auto* intro = Screen<lessons::Menu_Intro>("IntroMenu", parent, "ID_IntroTitle");
    manager.objIntroMenu = intro;
    intro->videoPath01 = "Videos/Intro01.mp4";
    intro->videoPath02 = "Videos/Intro02.mp4";
    intro->videoPath03 = "Videos/Intro03.mp4";
    intro->cutSceneIntroGame = AddCutScene(intro->gameObject(), "IntroGameOnly");

    // Between the second and the third video: a panel with the intro's own Next.
    engine::GameObject* nextPanel = HiddenFillParent("NextPanel", intro->gameObject());
    auto* backdrop = FillParent("Backdrop", nextPanel)->AddComponent<engine::Image>();
    backdrop->sprite = "intro_next_background";
    backdrop->color = {0.1f, 0.15f, 0.2f, 1};
    Text("Hint", nextPanel, {160, 520, 1600, 120}, "ID_IntroNextHint", 56);
    intro->background = nextPanel->GetComponent<engine::CanvasGroup>();
    intro->btnNext = Button("NextButton", nextPanel, {800, 300, 320, 120}, "ID_Next");

    BuildIntroGame(intro->gameObject());
}

}  // namespace app
