#pragma once
// The age box of the registration: six age-group buttons; a tap hides the box and answers
// the listener ("OnAgeGroupSelected") with an age drawn at random inside the group. It
// also maps an age back to its group's text id.

#include <string>

#include "engine/scene/scene.h"
#include "server_core/ov_extensions.h"
#include "shell/boxes/hud_box.h"
#include "shell/widgets/ui_button.h"

namespace lessons {

class Box_SelectAge : public shell::HUDBox {
  public:
    // One group: the ages drawn (from, to excluded), the ages that map to it and its
    // text id.
    struct AgeGroup {
        int drawFrom;
        int drawTo;
        int first;
        int last;
        const char* textId;
    };
    static const AgeGroup kAgeGroups[6];

    engine::Ref<shell::UI_Button> btnAgeGrup001;
    engine::Ref<shell::UI_Button> btnAgeGrup002;
    engine::Ref<shell::UI_Button> btnAgeGrup003;
    engine::Ref<shell::UI_Button> btnAgeGrup004;
    engine::Ref<shell::UI_Button> btnAgeGrup005;
    engine::Ref<shell::UI_Button> btnAgeGrup006;
    engine::Ref<engine::GameObject> listener;
    // A whole number in [0, n); a fresh pseudo-random generator when unset.
    Orvanta::OV_Extensions::RandomSource randomSource;

    Box_SelectAge();

    static Box_SelectAge* instance();

    void Started() override;
    using HUDBox::Show;
    void Show(engine::GameObject* newListener);

    // Group `index` (0 to 5): hides the box and answers the listener with a random age.
    void SelectGroup(int index);
    void onAgeGrup001() { SelectGroup(0); }
    void onAgeGrup002() { SelectGroup(1); }
    void onAgeGrup003() { SelectGroup(2); }
    void onAgeGrup004() { SelectGroup(3); }
    void onAgeGrup005() { SelectGroup(4); }
    void onAgeGrup006() { SelectGroup(5); }
    // An age drawn inside group `index`.
    int DrawAge(int index);

    // The text id of the group an age falls in; every age outside groups 1 to 5 (below
    // 13 included) is group 6.
    static std::string GetAgeGroupFromAge(int age);
};

}  // namespace lessons
