/*
 * Turns a tap on an age button into a random age, and an age back into a text id. Both directions
 * read the table kAgeGroups, whose row order matches the buttons and handlers. A tap goes through
 * its named handler to SelectGroup, which hides the box, draws the age and sends it to the
 * listener last given to Show.
 */
#include "lessons/box_select_age.h"

#include <random>

#include "engine/scene/scene_singleton.h"

namespace lessons {

// The drawn range leaves out drawTo while the mapped range includes last: row 0 draws 13 to 16,
// yet 17 still maps to it. drawTo must stay above drawFrom, or there is nothing to draw from.
const Box_SelectAge::AgeGroup Box_SelectAge::kAgeGroups[6] = {
    {13, 17, 13, 17, "ID_AgeGroup001"}, {18, 24, 18, 24, "ID_AgeGroup002"},
    {25, 34, 25, 34, "ID_AgeGroup003"}, {35, 44, 35, 44, "ID_AgeGroup004"},
    {45, 59, 45, 59, "ID_AgeGroup005"}, {60, 75, 60, 74, "ID_AgeGroup006"},
};

Box_SelectAge::Box_SelectAge() {
    const char* handlers[] = {"onAgeGrup001", "onAgeGrup002", "onAgeGrup003",
                              "onAgeGrup004", "onAgeGrup005", "onAgeGrup006"};
    // The index is captured by value, so each handler keeps its own row after the loop ends.
    for (int i = 0; i < 6; ++i)
        RegisterHandler(handlers[i], [this, i] { SelectGroup(i); });
}

Box_SelectAge* Box_SelectAge::instance() {
    return engine::SceneSingleton<Box_SelectAge>::Get("Box_SelectAge");
}

void Box_SelectAge::Started() {
    HUDBox::Started();
    WireButton(btnAgeGrup001, "onAgeGrup001");
    WireButton(btnAgeGrup002, "onAgeGrup002");
    WireButton(btnAgeGrup003, "onAgeGrup003");
    WireButton(btnAgeGrup004, "onAgeGrup004");
    WireButton(btnAgeGrup005, "onAgeGrup005");
    WireButton(btnAgeGrup006, "onAgeGrup006");
}

void Box_SelectAge::Show(engine::GameObject* newListener) {
    HUDBox::Show();
    listener = newListener;
}

int Box_SelectAge::DrawAge(int index) {
    const AgeGroup& group = kAgeGroups[index];
    const int span = group.drawTo - group.drawFrom;
    int pick = 0;
    if (randomSource) {
        pick = randomSource(span);
    } else {
        static std::mt19937 generator{std::random_device{}()};
        // This distribution includes both ends, hence span - 1: row 0 has span 4, picks 0 to 3 and
        // gives 13 to 16.
        pick = std::uniform_int_distribution<int>(0, span - 1)(generator);
    }
    if (pick < 0 || pick >= span)
        pick = 0;  // a faulty source must not leave the group
    return group.drawFrom + pick;
}

void Box_SelectAge::SelectGroup(int index) {
    // A bad index returns before the hide, so the box stays open and the listener hears nothing.
    if (index < 0 || index >= 6)
        return;
    HUDBox::Hide();
    const int age = DrawAge(index);
    if (listener)
        listener->SendMessage("OnAgeGroupSelected", engine::Value(age),
                              engine::SendMessageOptions::DontRequireReceiver);
}

std::string Box_SelectAge::GetAgeGroupFromAge(int age) {
    // The last row is the fallback, so its first and last are not read here.
    for (int i = 0; i < 5; ++i) {
        if (age >= kAgeGroups[i].first && age <= kAgeGroups[i].last)
            return kAgeGroups[i].textId;
    }
    return kAgeGroups[5].textId;
}

}  // namespace lessons
