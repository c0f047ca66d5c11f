#pragma once
// The cut-scene sequencer: a cut-scene of the media catalogue (by name) or one given
// directly plays on the game clock while its object is active, calls its timed
// actions (a method by name on an object, at a time) and, at its length, ends: the
// end callback given to Play runs, then the global event "OnCutsceneStopped" (one text
// argument, the cut-scene's name) goes out on the event bus. A looping cut-scene
// starts again instead of ending. Stop ends it early: the event goes out, the end
// callback does not run. Time starts to run in the frame after Play.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/media/media_catalogue.h"
#include "engine/scene/game_object.h"

namespace engine {

class CutScene : public Component {
  public:
    static constexpr const char* kStoppedEvent = "OnCutsceneStopped";
    enum class WrapMode { Once, Loop };

    // The catalogue's cut-scene to play (used when no entry is given directly).
    std::string cutsceneName;
    WrapMode wrapMode = WrapMode::Once;

    void SetEntry(CutSceneEntry entry) { entry_ = std::move(entry); }
    void SetWrapMode(WrapMode mode) { wrapMode = mode; }
    // Plays from the start (again, when playing: the new callback replaces the old).
    // An unknown cut-scene is logged and ends at once.
    void Play(std::function<void()> onEnd = nullptr);
    void Stop();
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }
    // Seconds; 0 for an unknown cut-scene.
    double length() const;
    const std::string& cutsceneTitle() const;

    void Update() override;

  private:
    const CutSceneEntry* Entry() const;
    void RunActionsUpTo(double time);
    void RunAction(const CutSceneAction& action);
    void End();

    std::optional<CutSceneEntry> entry_;
    CutSceneEntry playing_entry_;
    std::function<void()> onEnd_;
    bool playing_ = false;
    double time_ = 0;
    size_t nextAction_ = 0;
    uint64_t runsFromFrame_ = 0;
};

}  // namespace engine
