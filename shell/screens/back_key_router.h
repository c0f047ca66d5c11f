#pragma once
// Decides who takes a press of the back key: one press acts on one thing, the topmost
// showing box, else the screen in front (a screen whose back is disabled swallows the
// press, and a screen that runs a game leaves it to the game). It also keeps the
// holders of the popup flag. One per engine, so a new engine starts with none.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Engine;
}

namespace shell {

class FadingPanel;

class BackKeyRouter {
  public:
    explicit BackKeyRouter(engine::Engine& engine);
    ~BackKeyRouter();
    BackKeyRouter(const BackKeyRouter&) = delete;
    BackKeyRouter& operator=(const BackKeyRouter&) = delete;

    // The router of the running engine; null when there is none.
    static BackKeyRouter* Current();

    enum class Kind { Screen, Box };
    void Join(FadingPanel* panel, Kind kind);
    void Leave(FadingPanel* panel);

    // Called by every panel each frame; on the first call of a frame in which the back
    // key went down, the one panel that takes the press acts on it.
    void Route();

    // Of the showing boxes that take the back key, the one drawn topmost (or null).
    FadingPanel* TopmostBoxAnsweringBack() const;
    // The frame in which a panel last took a press; nothing else takes that press.
    uint64_t handledFrame() const { return handledFrame_; }
    void MarkHandled();
    // Whether this frame's press of the back key was left to a game running inside the
    // screen in front (a game reads it here, before or after the panels' updates).
    bool PressLeftToGame();
    // What a running game asks in its every-frame update: whether the running engine's
    // router (none: no) left this frame's press to it.
    static bool PressLeftToRunningGame();

    // The holders of GlobalVariables::bShowingPopupBox: the flag is set while one
    // holds it.
    void HoldPopupFlag(const void* holder);
    void ReleasePopupFlag(const void* holder);
    size_t popupFlagHolders() const { return flagHolders_.size(); }

  private:
    struct Entry {
        FadingPanel* panel;
        Kind kind;
    };
    // Of the panels of `kind` for which `takes` holds, the one drawn topmost.
    FadingPanel* Topmost(Kind kind, bool (*takes)(const FadingPanel&)) const;
    FadingPanel* ScreenInFront() const;

    std::vector<Entry> panels_;
    std::vector<const void*> flagHolders_;
    uint64_t routedFrame_ = 0;
    uint64_t handledFrame_ = 0;
    uint64_t leftToGameFrame_ = 0;
};

}  // namespace shell
