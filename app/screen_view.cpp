/*
 * Reads the scene into a view made of text: the active screen's name, its title, the videos, and
 * an item for each uncovered label with the control it belongs to. ReadableText turns shaped
 * Myanmar back into Unicode on the way in. JoinValuesToCaptions is a separate step on a finished
 * view, and it removes items, so pointers got earlier from Buttons or FindByTextId must not be
 * used after it.
 */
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

namespace {

// The active screen's object: the menu scene's screen manager's, else the in-game scene's.
const engine::GameObject* ActiveScreen(const engine::Scene& scene) {
    const MenuManager* manager = scene.FindObjectOfType<MainMenuManager>(true);
    if (!manager)
        manager = scene.FindObjectOfType<lessons::IngameMenuManager>(true);
    // The in-game manager is tried only when there is no menu manager at all; a menu manager
    // without an active screen gives null.
    if (!manager || !manager->activeObject)
        return nullptr;
    return manager->activeObject->gameObject();
}

}  // namespace

std::string ActiveScreenName(const engine::Scene& scene) {
    const engine::GameObject* screen = ActiveScreen(scene);
    return screen ? screen->name() : "";
}

std::vector<const ViewItem*> ScreenView::Buttons() const {
    std::vector<const ViewItem*> buttons;
    for (const auto& item : items)
        if (item.isButton)
            buttons.push_back(&item);
    return buttons;
}

// When several items share a text id, the first in view order is returned; null when none has it.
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
    // Zero-width spaces and joiners are dropped wherever they came from, since they would make
    // texts that look equal compare as different.
    std::erase_if(decoded, [](char16_t c) { return c == u'\u200B' || c == u'\u200D'; });
    return Quenlith::Ventext::Utf16ToUtf8(decoded);
}

namespace {

// Digits (Myanmar ones too) and the signs of a score or count, with one digit at least.
bool IsValue(const std::string& text) {
    // "3 / 10", "x2" and "75%" are values. "-" and the empty text are not, for want of a digit,
    // and "10 points" fails at its first letter.
    bool digit = false;
    for (char16_t c : Quenlith::Ventext::Utf8ToUtf16(text)) {
        const bool isDigit = (c >= u'0' && c <= u'9') || (c >= u'\u1040' && c <= u'\u1049');
        digit = digit || isDigit;
        if (!isDigit && std::u16string_view(u" /x:%.-+").find(c) == std::u16string_view::npos)
            return false;
    }
    return digit;
}

// Whether `value` stands right below `caption` (in its column) or right of it (on its row).
bool BelongsTo(const engine::Rect& value, const engine::Rect& caption) {
    const engine::Vector2 centre = value.Center();
    // The y axis points up, so below means a smaller y. With a caption {100, 500, 200, 50} and a
    // value {150, 440, 100, 40}, the gap is 500 - 480 = 20, within the caption's height of 50, and
    // the value's centre x of 200 lies in the column. A negative gap is an overlap, allowed up to
    // half the value's size. The gap to the right is also limited by the caption's height, not its
    // width.
    const float gapBelow = caption.y - (value.y + value.height);
    const float gapRight = value.x - (caption.x + caption.width);
    const bool inColumn = centre.x >= caption.x && centre.x <= caption.x + caption.width;
    const bool onRow = centre.y >= caption.y && centre.y <= caption.y + caption.height;
    return (inColumn && gapBelow >= -value.height / 2 && gapBelow <= caption.height) ||
           (onRow && gapRight >= -value.width / 2 && gapRight <= caption.height);
}

}  // namespace

void JoinValuesToCaptions(ScreenView& view) {
    // `joined` marks values that were merged and will be removed, `taken` marks captions that
    // already have their value. A caption gets one value at most.
    std::vector<bool> joined(view.items.size(), false), taken(view.items.size(), false);
    for (size_t v = 0; v < view.items.size(); ++v) {
        const ViewItem& value = view.items[v];
        if (value.isButton || !IsValue(value.text))
            continue;
        // Only items before the value can be its caption, and the first that fits wins, not the
        // nearest. "Score" with "3/10" below it becomes "Score: 3/10".
        for (size_t c = 0; c < v; ++c) {
            ViewItem& caption = view.items[c];
            if (caption.isButton || taken[c] || joined[c] || IsValue(caption.text) ||
                !BelongsTo(value.shown, caption.shown))
                continue;
            caption.text += ": " + value.text;
            taken[c] = joined[v] = true;
            break;
        }
    }
    // `i` counts positions in the list as it was before the removal, which is how `joined` is
    // indexed; the items themselves shift while others are erased.
    size_t i = 0;
    std::erase_if(view.items, [&](const ViewItem&) { return joined[i++]; });
}

ScreenView ReadScreen(const engine::Scene& scene) {
    ScreenView view;
    view.screen = ActiveScreenName(scene);
    // Under a video that covers it, the screen's title still names it.
    if (const engine::GameObject* screen = ActiveScreen(scene)) {
        const engine::GameObject* title = screen->FindChild("Title");
        if (const auto* label = title ? title->GetComponent<engine::Label>() : nullptr)
            view.title = ReadableText(label->text);
    }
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
        // A visible label named "Title" replaces the title read above, and with several of them
        // the last one stays.
        if (seen.object->name() == "Title")
            view.title = item.text;
        item.textId = label->textId;
        const auto* toggle = dynamic_cast<const engine::Toggle*>(seen.control);
        item.isToggle = toggle != nullptr;
        item.isOn = toggle && toggle->isOn();
        // A toggle counts as a button too, so Buttons() lists it and JoinValuesToCaptions leaves
        // its text alone.
        item.isButton = item.isToggle || dynamic_cast<const engine::Button*>(seen.control);
        item.takesTaps = seen.takesTaps;
        item.waiting = seen.waiting;
        item.tapPoint = seen.TapPoint();
        if (seen.control) {
            item.control = seen.control->gameObject()->Path();
            item.controlObject = seen.control->gameObject();
        }
        item.shown = seen.shown;
        item.opacity = seen.opacity;
        item.inList = seen.clipped;
        view.items.push_back(std::move(item));
    }
    return view;
}

}  // namespace app
