#pragma once
// What the five lesson menus share: a row of video buttons that play lesson videos full
// screen and return to the menu, an exam button, and an intro cut-scene that plays at
// each opening until it has once played to its end, blocking the buttons for 3 s. Every
// video tap and exam start is logged as an analytics event named after the menu.

#include <string>
#include <string_view>
#include <vector>

#include "engine/media/cutscene.h"
#include "engine/ui/tap_gate.h"
#include "lessons/menu_video.h"
#include "shell/screens/menu_type.h"
#include "shell/widgets/ui_button.h"

namespace lessons {

class LessonMenu : public Menu_Video, public engine::TapGate {
  public:
    static constexpr double kBlockSeconds = 3.0;
    static constexpr double kVideoStepSeconds = 0.3;

    engine::Ref<engine::CutScene> cutSceneMenu;
    // The 3 s block after an opening with the Done flag clear.
    bool bShowingIntro = true;
    engine::Ref<shell::UI_Button> btnExam;

    // The menu's screen type, its stored Done flag and the text logged at each opening
    // (none when empty).
    LessonMenu(shell::MenuType type, std::string_view doneKey, std::string setupLog);

    void Started() override;
    void SetupMenu() override;
    void onBack() override;
    engine::Routine GoToVideo(std::string videoPath) override;
    bool LeavesBackKeyToGame() const override { return IsGameRunning(); }
    // A lesson menu leaves itself before its own videos play: while its exam game runs
    // over it, the videos playing are the game's, which the game hides itself.
    void OnPlayerTimeChanged(int64_t time) override;

    void MakeClickable() { bShowingIntro = false; }
    // The video buttons, and the exam button where it waits, wait out the opening block.
    bool HoldsTaps(const engine::Selectable& control) const override;
    virtual void onExam();

    // "ThreatsMenu_Video", ...: the analytics event of this menu's videos and exam.
    std::string VideoEvent() const;
    shell::MenuType menuType() const { return type_; }
    bool IsDone() const;

  protected:
    // One video of the menu: its handler name, its analytics id, its button and path.
    struct LessonVideo {
        std::string handler;
        std::string id;
        engine::Ref<shell::UI_Button>* button;
        std::string* path;
    };
    void AddVideo(std::string handler, std::string id, engine::Ref<shell::UI_Button>& button,
                  std::string& path);
    // Wires each video button and the exam button to their handlers.
    virtual void WireButtons();
    // Plays the video of a handler and logs its event.
    void onVideo(const LessonVideo& video);

    // The exam: whether its game is in this build, and how it starts (after the cover
    // has come in; the event follows). The games join by overriding these.
    virtual bool HasExam() const { return false; }
    virtual void StartExam() {}
    // Whether the exam button waits for the 3 s block (not in the threats menu).
    virtual bool ExamWaitsForBlock() const { return true; }
    // A running exam game takes the back key; the menu beneath it does not answer. A
    // game lies inside its lesson menu: by default, any game below the menu being played.
    virtual bool IsGameRunning() const;
    // Whether back waits for the 3 s block (only in the risk-behaviours menu).
    virtual bool BackWaitsForBlock() const { return false; }
    virtual void BeforeVideo() {}
    virtual void BeforeBack() {}
    virtual void OnOpening() {}

    std::vector<LessonVideo> videos_;

  private:
    shell::MenuType type_;
    std::string_view doneKey_;
    std::string setupLog_;
};

}  // namespace lessons
