// The threats exam's panel, inside the threats lesson menu: an opaque background, the
// item frame with the items (two safe objects, then five mines, devices and
// ordnance) one over another in its middle, the score frame, the four answer boxes in
// a row at the bottom with where an answered item lands on each, the explosion, and a
// back button. It starts hidden (opacity 0, no input) until the exam starts. The
// earlier threats exam of the in-game scene has the same panel with the mines only and
// a health bar.
#include <string>

#include "app/scene_helpers.h"
#include "app/screens.h"
#include "engine/media/audio.h"
#include "engine/scene/physics.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_graphic.h"
#include "lessons/game003_threats.h"
#include "lessons/game_threats.h"
#include "shell/widgets/ui_wrappers.h"

namespace app {

using namespace shell;

namespace {

using lessons::MineType;

constexpr float kItemX = 960, kItemY = 620;
constexpr float kItemSize = 360;
// The row of boxes starts right of the back button in the lower-left corner.
constexpr float kBoxWidth = 340, kBoxHeight = 240, kBoxY = 60;
constexpr float kBoxLeft = 400, kBoxGap = 40;

struct ItemSpec {
    const char* name;
    const char* textId;
    MineType type;
};

// The safe objects come first, in this order; the others are shuffled at every game.
constexpr ItemSpec kSafeItems[] = {
    {"Ball", "ID_ThreatItem_Ball", MineType::Safe},
    {"Bottle", "ID_ThreatItem_Bottle", MineType::Safe},
};
constexpr ItemSpec kMines[] = {
    {"AntiPersonnelMine", "ID_ThreatItem_AntiPersonnelMine", MineType::Mine},
    {"AntiTankMine", "ID_ThreatItem_AntiTankMine", MineType::Mine},
    {"MortarShell", "ID_ThreatItem_MortarShell", MineType::UXO},
    {"Grenade", "ID_ThreatItem_Grenade", MineType::UXO},
    {"WiredBox", "ID_ThreatItem_WiredBox", MineType::IED},
};

// An object whose pivot is its centre, anchored at the parent's lower-left corner, so
// it grows and shrinks about its middle and its anchored position is that middle.
engine::GameObject* Centered(const std::string& name, engine::GameObject* parent, float cx,
                             float cy, float width, float height) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto& rect = object->rectTransform();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {cx, cy};
    rect.sizeDelta = {width, height};
    return object;
}

// A control at a centred rect: a picture, a button showing a text id, the UI button.
shell::UI_Button* CenteredButton(const std::string& name, engine::GameObject* parent, float cx,
                                 float cy, float width, float height, const std::string& textId,
                                 const std::string& sprite) {
    shell::UI_Button* button = Button(name, parent, {0, 0, width, height}, textId);
    auto& rect = button->gameObject()->rectTransform();
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {cx, cy};
    if (auto* image = button->gameObject()->GetComponent<engine::Image>())
        image->sprite = sprite;
    // The game drives the scale of items and boxes; a press must not change it.
    button->bScaleOnClicked = false;
    return button;
}

lessons::MineButton_Threat* Item(engine::GameObject* panel, const ItemSpec& row) {
    shell::UI_Button* button = CenteredButton(row.name, panel, kItemX, kItemY, kItemSize, kItemSize,
                                              row.textId, std::string("threat_") + row.name);
    engine::GameObject* object = button->gameObject();
    object->AddComponent<engine::BoxCollider2D>();
    auto* item = object->AddComponent<lessons::MineButton_Threat>();
    item->mineType = row.type;
    if (row.type != MineType::Safe)
        item->sfxDontTouch = engine::Resources::LoadAudioClip("Sounds/Threats/DontTouchAnyMines");
    object->transform().localScale = {};
    return item;
}

lessons::AnswerBox* Box(engine::GameObject* panel, int index, float cx) {
    shell::UI_Button* button =
        CenteredButton("AnswerBox" + std::to_string(index + 1), panel, cx, kBoxY + kBoxHeight / 2,
                       kBoxWidth, kBoxHeight, "", "answer_box");
    engine::GameObject* object = button->gameObject();
    button->bChangeAtStart = false;
    object->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
    auto* box = object->AddComponent<lessons::AnswerBox>();
    box->index = index;
    box->txtMineType = button;
    auto mark = [&](const char* name, const char* sprite) {
        engine::GameObject* m = Centered(name, object, kBoxWidth - 40, kBoxHeight - 40, 64, 64);
        auto* image = m->AddComponent<engine::Image>();
        image->sprite = sprite;
        image->raycastTarget = false;
        m->transform().localScale = {};
        return m;
    };
    box->objCorrect = mark("Correct", "mark_correct");
    box->objWrong = mark("Wrong", "mark_wrong");
    object->transform().localScale = {};
    return box;
}

// The panel both threats exams share: background, item frame, score frame, the items,
// the four answer boxes with their landing points, the explosion and the back button.
template <typename GameT>
GameT* ThreatsPanel(engine::GameObject* parent, const std::string& name, const char* firstScore) {
    engine::GameObject* panel = GamePanel(name, parent);
    auto* game = panel->AddComponent<GameT>();

    engine::GameObject* backMine =
        Centered("BackMine", panel, kItemX, kItemY, kItemSize + 80, kItemSize + 80);
    auto* frame = backMine->AddComponent<engine::Image>();
    frame->sprite = "item_frame";
    frame->raycastTarget = false;
    backMine->transform().localScale = {};
    game->backMine = backMine;

    engine::GameObject* scores = Placed("BackScores", panel, {1400, 860, 480, 180});
    scores->AddComponent<engine::Image>()->sprite = "score_frame";
    Text("SortedCaption", scores, {20, 110, 260, 60}, "ID_ThreatsSorted", 36);
    Text("MistakesCaption", scores, {300, 110, 160, 60}, "ID_ThreatsMistakes", 36);
    auto label = [&](const char* labelName, engine::Rect rect, const char* text) {
        auto* l = Placed(labelName, scores, rect)->AddComponent<engine::Label>();
        l->text = text;
        l->fontSize = 48;
        l->raycastTarget = false;
        return l;
    };
    game->backScores = scores;
    game->txtScoresCorrect = label("Correct", {20, 20, 260, 90}, firstScore);
    game->txtScoresWrong = label("Wrong", {300, 20, 160, 90}, firstScore[0] == 'x' ? "x0" : "0");

    if constexpr (requires { game->safeItems; }) {
        for (const ItemSpec& row : kSafeItems)
            game->safeItems.push_back(Item(panel, row));
    }
    for (const ItemSpec& row : kMines)
        game->mines.push_back(Item(panel, row));

    for (int i = 0; i < 4; ++i) {
        float cx = kBoxLeft + kBoxWidth / 2 + static_cast<float>(i) * (kBoxWidth + kBoxGap);
        game->answerBoxes.push_back(Box(panel, i, cx));
        game->answerBoxPositions.push_back(Centered("AnswerPosition" + std::to_string(i + 1), panel,
                                                    cx, kBoxY + kBoxHeight / 2, 0, 0));
    }

    engine::GameObject* particle = Centered("Explosion", panel, kItemX, kItemY, 600, 600);
    auto* blast = particle->AddComponent<engine::Image>();
    blast->sprite = "explosion";
    blast->raycastTarget = false;
    particle->SetActive(false);
    game->objParticle = particle;

    game->btnBack = BackButton(panel);
    return game;
}

}  // namespace

lessons::Game003_Threats* BuildThreatsGame(engine::GameObject* parent) {
    auto* game = ThreatsPanel<lessons::Game003_Threats>(parent, "ThreatsGame", "0/0");
    game->sfxChooseMine = engine::Resources::LoadAudioClip("Sounds/Threats/ChooseMineType");
    game->sfxExplosion = engine::Resources::LoadAudioClip("SoundEffects/Explosion");
    game->sfxCorrect = engine::Resources::LoadAudioClip("MusicAndSFXs/SFXs/SFX_Success");
    game->sfxWrong = engine::Resources::LoadAudioClip("MusicAndSFXs/SFXs/SFX_WrongPickup");
    return game;
}

lessons::Game_Threats* BuildEarlierThreatsGame(engine::GameObject* parent) {
    auto* game = ThreatsPanel<lessons::Game_Threats>(parent, "EarlierThreatsGame", "x0");
    // The health bar above the score frame: its fill is the health out of 100.
    engine::GameObject* bar = Placed("HealthBar", game->gameObject(), {1400, 800, 480, 40});
    auto* fill = bar->AddComponent<engine::Image>();
    fill->sprite = "health_bar";
    fill->raycastTarget = false;
    auto* progress = bar->AddComponent<shell::UI_ProgressBar>();
    progress->image = fill;
    game->progressBar = progress;
    return game;
}

}  // namespace app
