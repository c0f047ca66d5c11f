/*
 * Plays a timed list of method calls against the game clock. Play copies the chosen entry, so
 * later catalogue changes don't touch a running cut-scene; each Update then adds the frame's time,
 * runs the actions now due and ends or wraps. Actions and callbacks are outside code that may call
 * Stop or Play on this same object, which is why playing_ is tested again after they run.
 */
#include "engine/media/cutscene.h"

#include "engine/core/engine.h"
#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/core/safe_call.h"

namespace engine {

const CutSceneEntry* CutScene::Entry() const {
    if (entry_)
        return &*entry_;
    return Engine::HasCurrent() ? MediaCatalogue::current().FindCutScene(cutsceneName) : nullptr;
}

double CutScene::length() const {
    if (playing_)
        return playing_entry_.length;
    const CutSceneEntry* entry = Entry();
    return entry ? entry->length : 0;
}

const std::string& CutScene::cutsceneTitle() const {
    return entry_ ? entry_->name : cutsceneName;
}

void CutScene::Play(std::function<void()> onEnd) {
    const CutSceneEntry* entry = Entry();
    if (entry) {
        playing_entry_ = *entry;
    } else {
        Log::Error("cut-scene '" + cutsceneName + "' is not in the media catalogue");
        playing_entry_ = CutSceneEntry{cutsceneName, 0, {}};
    }
    onEnd_ = std::move(onEnd);
    playing_ = true;
    time_ = 0;
    nextAction_ = 0;
    runsFromFrame_ = Engine::Current().clock().frameCount() + 1;
}

void CutScene::Stop() {
    if (!playing_)
        return;
    playing_ = false;
    onEnd_ = nullptr;
    EventBus::Broadcast<std::string>(kStoppedEvent, playing_entry_.name);
}

void CutScene::Update() {
    if (!playing_ || Time::frameCount() < runsFromFrame_)
        return;
    time_ += Time::deltaTime();
    const double length = playing_entry_.length;
    // One long frame can span several rounds: with length 2 and time 4.5, the actions run for two
    // full rounds and 0.5 is left for the third. A length of 0 is kept out, as subtracting it
    // would never finish.
    while (playing_ && wrapMode == WrapMode::Loop && length > 0 && time_ >= length) {
        RunActionsUpTo(length);
        time_ -= length;
        nextAction_ = 0;
    }
    if (!playing_)
        return;
    RunActionsUpTo(time_);
    // A looping cut-scene of length 0 ends here like a single one.
    if (playing_ && time_ + kTimeEpsilon >= length && (wrapMode == WrapMode::Once || length <= 0))
        End();
}

// Stops at the first action not yet due, so the actions must be in time order; the catalogue sorts
// its own, while an entry given directly is used as it stands.
void CutScene::RunActionsUpTo(double time) {
    const uint64_t run = runsFromFrame_;
    // An action that calls Play moves runsFromFrame_ to the next frame, which ends this loop
    // before it runs the new entry's actions early.
    while (playing_ && run == runsFromFrame_ && nextAction_ < playing_entry_.actions.size() &&
           playing_entry_.actions[nextAction_].time <= time + kTimeEpsilon) {
        // A copy, with the index already moved on, because the action may replace playing_entry_
        // by calling Play.
        CutSceneAction action = playing_entry_.actions[nextAction_++];
        RunAction(action);
    }
}

void CutScene::RunAction(const CutSceneAction& action) {
    GameObject* target = gameObject();
    if (!action.target.empty()) {
        // Children of this object come first, then the whole scene; an action without a target
        // goes to this object itself.
        target = gameObject()->FindChild(action.target);
        if (!target && gameObject()->scene())
            target = gameObject()->scene()->Find(action.target);
    }
    if (!target) {
        Log::Warning("cut-scene '" + playing_entry_.name + "': no object '" + action.target +
                     "' for " + action.method);
        return;
    }
    target->SendMessage(action.method, action.hasArgument ? Value(action.argument) : Value(),
                        SendMessageOptions::RequireReceiver);
}

void CutScene::End() {
    playing_ = false;
    // Taken out before it runs, so a callback that calls Play can store a new one without it being
    // overwritten.
    auto onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    // The end callback may start the next cut-scene: the event names the one that ended.
    const std::string ended = playing_entry_.name;
    if (onEnd)
        SafeCall("cut-scene end callback", onEnd);
    EventBus::Broadcast<std::string>(kStoppedEvent, ended);
}

}  // namespace engine
