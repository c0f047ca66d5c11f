#include "app/screen_view.h"

#include "engine/media/video_player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_selectable.h"
#include "engine/ui/ui_toggle.h"
#include "lessons/ingame_menu_manager.h"
#include "myanmar_text/my_break.h"
#include "myanmar_text/utf.h"
#include "shell/screens/main_menu_manager.h"

namespace app {

using namespace shell;

namespace {

constexpr float kVisibleAlpha = 0.05f;
constexpr float kOpaqueAlpha = 0.99f;
constexpr float kSeenSize = 1.0f;  // canvas units

bool CoversCanvas(const engine::Rect& rect) {
    return rect.x <= 0.5f && rect.y <= 0.5f &&
           rect.x + rect.width >= engine::Canvas::kReferenceWidth - 0.5f &&
           rect.y + rect.height >= engine::Canvas::kReferenceHeight - 0.5f;
}

}  // namespace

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
        if (unit >= 0xE000 && unit <= 0xE09F) {
            unit = static_cast<char16_t>(unit - 0xE000 + 0x1000);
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
    engine::VisitInDrawOrder(scene, [&](engine::GameObject& object,
                                        const engine::UiDrawState& state) {
        if (state.alpha < kVisibleAlpha)
            return false;
        if (auto* image = object.GetComponent<engine::Image>();
            image && image->enabled() && state.alpha * image->RenderedColor().a >= kOpaqueAlpha &&
            CoversCanvas(state.frame.CanvasRect())) {
            view.items.clear();
        }
        auto* label = object.GetComponent<engine::Label>();
        if (!label || !label->enabled() || label->text.empty())
            return true;
        // Scaled down to nothing (a found mine, a button shrunk away): not seen.
        const engine::Rect shown = state.frame.CanvasRect();
        if (shown.width < kSeenSize || shown.height < kSeenSize)
            return true;
        ViewItem item;
        item.path = object.Path();
        item.text = ReadableText(label->text);
        item.textId = label->textId;
        const auto* toggle = object.GetComponentInParent<engine::Toggle>();
        item.isToggle = toggle != nullptr;
        item.isOn = toggle && toggle->isOn();
        item.isButton = item.isToggle || object.GetComponentInParent<engine::Button>() != nullptr;
        item.tapPoint = engine::ScreenRectOf(&object).Center();
        view.items.push_back(std::move(item));
        return true;
    });
    // A video is seen while its surface shows (a paused one left behind a screen is not).
    for (const engine::VideoPlayer* player : scene.FindObjectsOfType<engine::VideoPlayer>()) {
        const engine::RawImage* surface = player->renderTarget.get();
        if (player->AbleToPlay() && surface && surface->gameObject()->activeInHierarchy() &&
            engine::GroupAlphaOf(surface->gameObject()) >= kVisibleAlpha)
            view.videos.push_back({player->Path(), player->Position(), player->IsPlaying()});
    }
    return view;
}

}  // namespace app
