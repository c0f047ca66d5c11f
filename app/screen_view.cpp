#include "app/screen_view.h"

#include "engine/media/video_player.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_selectable.h"
#include "engine/ui/ui_toggle.h"
#include "engine/ui/visible_graphics.h"
#include "lessons/ingame_menu_manager.h"
#include "myanmar_text/my_break.h"
#include "myanmar_text/presentation_codes.h"
#include "myanmar_text/utf.h"
#include "shell/screens/main_menu_manager.h"

namespace app {

using namespace shell;

std::string ActiveScreenName(const engine::Scene& scene) {
    // The menu scene's screen manager, else the in-game scene's.
    const MenuManager* manager = scene.FindObjectOfType<MainMenuManager>(true);
    if (!manager)
        manager = scene.FindObjectOfType<lessons::IngameMenuManager>(true);
    if (!manager || !manager->activeObject)
        return "";
    return manager->activeObject->gameObject()->name();
}

std::vector<const ViewItem*> ScreenView::Buttons() const {
    std::vector<const ViewItem*> buttons;
    for (const auto& item : items)
        if (item.isButton)
            buttons.push_back(&item);
    return buttons;
}

const ViewItem* ScreenView::FindByTextId(const std::string& textId) const {
    for (const auto& item : items)
        if (item.textId == textId)
            return &item;
    return nullptr;
}

std::string ReadableText(const std::string& text) {
    std::u16string units = Quenlith::Ventext::Utf8ToUtf16(text);
    bool shaped = false;
    for (auto& unit : units) {
        if (Quenlith::Ventext::IsPresentationCode(unit)) {
            unit = Quenlith::Ventext::ToMyanmarCode(unit);
            shaped = true;
        }
    }
    if (!shaped)
        return text;
    // The decoder works syllable by syllable: mark the syllables first.
    std::u16string decoded =
        Quenlith::Ventext::MyBreak::XPartial2Unicode(Quenlith::Ventext::MyBreak::parser(units));
    std::erase_if(decoded, [](char16_t c) { return c == u'\u200B' || c == u'\u200D'; });
    return Quenlith::Ventext::Utf16ToUtf8(decoded);
}

ScreenView ReadScreen(const engine::Scene& scene) {
    ScreenView view;
    view.screen = ActiveScreenName(scene);
    for (const engine::VisibleGraphic& seen : engine::VisibleGraphics(scene)) {
        if (seen.covered)
            continue;
        if (const engine::VideoPlayer* player = seen.video)
            view.videos.push_back({player->Path(), player->Position(), player->IsPlaying()});
        const auto* label = dynamic_cast<const engine::Label*>(seen.graphic);
        if (!label)
            continue;
        ViewItem item;
        item.path = seen.object->Path();
        item.text = ReadableText(label->text);
        item.textId = label->textId;
        const auto* toggle = dynamic_cast<const engine::Toggle*>(seen.control);
        item.isToggle = toggle != nullptr;
        item.isOn = toggle && toggle->isOn();
        item.isButton = item.isToggle || dynamic_cast<const engine::Button*>(seen.control);
        item.takesTaps = seen.takesTaps;
        item.tapPoint = seen.TapPoint();
        view.items.push_back(std::move(item));
    }
    return view;
}

}  // namespace app
