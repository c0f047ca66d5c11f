/*
 * Gives each Escape press to at most one panel. Panels join as boxes or screens; Route first looks
 * for the topmost box that answers back, then for the screen in front, and either calls onBack,
 * swallows the press or leaves it to the game. Frame numbers record what was done, so several
 * callers in one frame see one result. A list of holders keeps the shared popup flag up.
 */
#include "shell/screens/back_key_router.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/input.h"
#include "shell/screens/fading_panel.h"
#include "shell/state/global_variables.h"

namespace shell {

namespace {

// Where an object comes in drawing order: the sibling indices from its root down. A
// later key is drawn over an earlier one.
std::vector<int> DrawOrderKey(const engine::GameObject* object) {
    // Child 2 of root 0 gets {0, 2} and its own child 1 gets {0, 2, 1}; vectors compare element by
    // element, so the child ranks above its parent.
    std::vector<int> key;
    for (const engine::GameObject* o = object; o; o = o->parent())
        key.insert(key.begin(), o->SiblingIndex());
    return key;
}

bool Live(const FadingPanel* panel) {
    return !panel->IsDestroyed() && panel->gameObject();
}

}  // namespace

BackKeyRouter::BackKeyRouter(engine::Engine&) {}

BackKeyRouter::~BackKeyRouter() = default;

BackKeyRouter* BackKeyRouter::Current() {
    if (!engine::Engine::HasCurrent())
        return nullptr;
    return &engine::Engine::Current().Service<BackKeyRouter>();
}

void BackKeyRouter::Join(FadingPanel* panel, Kind kind) {
    panels_.push_back({panel, kind});
}

void BackKeyRouter::Leave(FadingPanel* panel) {
    std::erase_if(panels_, [panel](const Entry& e) { return e.panel == panel; });
    ReleasePopupFlag(panel);
}

FadingPanel* BackKeyRouter::Topmost(Kind kind, bool (*takes)(const FadingPanel&)) const {
    FadingPanel* top = nullptr;
    std::vector<int> topKey;
    for (const Entry& e : panels_) {
        if (e.kind != kind || !Live(e.panel) || !takes(*e.panel))
            continue;
        std::vector<int> key = DrawOrderKey(e.panel->gameObject());
        // With equal keys the panel that joined first stays.
        if (!top || key > topKey) {
            top = e.panel;
            topKey = std::move(key);
        }
    }
    return top;
}

FadingPanel* BackKeyRouter::TopmostBoxAnsweringBack() const {
    return Topmost(Kind::Box, [](const FadingPanel& box) { return box.AnswersBack(); });
}

FadingPanel* BackKeyRouter::ScreenInFront() const {
    // A shown screen, whether or not its back is disabled: a disabled one swallows it.
    return Topmost(Kind::Screen, [](const FadingPanel& screen) {
        return screen.StandsInFront() && screen.isActiveAndEnabled();
    });
}

void BackKeyRouter::Route() {
    const uint64_t frame = engine::Time::frameCount();
    // Only a press marks the frame as routed, so the first caller decides and later calls in the
    // frame return here.
    if (routedFrame_ == frame || !engine::Input::GetKeyDown(engine::KeyCode::Escape))
        return;
    routedFrame_ = frame;
    if (handledFrame_ == frame)
        return;
    FadingPanel* taker = TopmostBoxAnsweringBack();
    if (!taker) {
        taker = ScreenInFront();
        if (!taker)
            return;
        // Tested before bDisableBackButton, so a screen with both leaves the press to the game;
        // handledFrame_ is not set.
        if (taker->LeavesBackKeyToGame()) {
            leftToGameFrame_ = frame;
            return;
        }
        if (taker->bDisableBackButton) {
            MarkHandled();  // swallowed
            return;
        }
    }
    // A panel that this back action shows does not take the same press.
    MarkHandled();
    taker->onBack();
}

void BackKeyRouter::MarkHandled() {
    handledFrame_ = engine::Time::frameCount();
}

bool BackKeyRouter::PressLeftToGame() {
    Route();
    // Route runs first so the answer does not depend on who asks first in the frame; zero means no
    // press was left yet.
    return leftToGameFrame_ != 0 && leftToGameFrame_ == engine::Time::frameCount();
}

bool BackKeyRouter::PressLeftToRunningGame() {
    BackKeyRouter* router = Current();
    return router && router->PressLeftToGame();
}

void BackKeyRouter::HoldPopupFlag(const void* holder) {
    if (std::find(flagHolders_.begin(), flagHolders_.end(), holder) == flagHolders_.end())
        flagHolders_.push_back(holder);
    GlobalVariables::bShowingPopupBox = true;
}

void BackKeyRouter::ReleasePopupFlag(const void* holder) {
    auto it = std::find(flagHolders_.begin(), flagHolders_.end(), holder);
    // Leave calls this for panels that may hold nothing, and those must not change the flag.
    if (it == flagHolders_.end())
        return;
    flagHolders_.erase(it);
    // With holders A and B, releasing A keeps the flag true and releasing B clears it.
    GlobalVariables::bShowingPopupBox = !flagHolders_.empty();
}

}  // namespace shell
