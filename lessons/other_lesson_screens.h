#pragma once
// The plainer screens beside the lesson menus: the acknowledgements (one page per
// language), the video list with its expandable mine list, the photo screen, and the
// lesson-content record ContentInfo. Each screen's back action opens the main menu.

#include <string>

#include "server_core/ov_types.h"
#include "shell/screens/menu.h"
#include "shell/widgets/ui_toggle_button.h"

namespace lessons {

// A screen whose back action leaves it for the main menu.
class BackToMainMenu : public shell::Menu {
  public:
    void onBack() override;
};

class Menu_Appreciations : public BackToMainMenu {
  public:
    engine::Ref<shell::UI_ToggleButton> btnEnglish, btnMyanmar;
    engine::Ref<engine::GameObject> objEnglish, objMyanmar, objKachin, objKaren, objTaAng, objShan;
    bool bMineClicked = false;

    Menu_Appreciations();
    // Shows the page of the stored language; another language shows none.
    void SetupMenu() override;
    void onEnglish();
    void onMyanmar();
};

class Menu_Videos : public BackToMainMenu {
  public:
    engine::Ref<shell::UI_Button> btnMines, btnAntiTank, btnAntiPersonal, btnUXO, btnIED, btnExam;
    engine::Ref<engine::GameObject> moreMines;
    bool bMineClicked = false;

    Menu_Videos();
    // Opens or closes the mine list as the threats menu does, without an event.
    void onMines();
    void onAntiTank() {}
    void onAntiPersonal() {}
    void onUXO() {}
    void onIED() {}
    void onExam() {}
};

class Menu_Photos : public BackToMainMenu {};

// One piece of lesson content; no screen builds one yet.
struct ContentInfo {
    int ChapterNum = 0;
    int LessonNum = 0;
    std::string ContentID;
    std::string TextID;
    std::string Title;
    std::string ContentEng;
    std::string ContentMM;

    ContentInfo() = default;
    explicit ContentInfo(const Orvanta::Table& data) { SetData(data); }
    // Missing keys read as 0 or "".
    void SetData(const Orvanta::Table& data);
};

// The mine list of the threats and video screens: opens over 0.3 s, closes over 0.2 s.
void ToggleMineList(engine::GameObject* moreMines, bool open);

}  // namespace lessons
