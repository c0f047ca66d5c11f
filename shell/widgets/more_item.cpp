#include "shell/widgets/more_item.h"

#include <utility>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_selectable.h"
#include "engine/util/name_table.h"
#include "server_core/ov_utility.h"
#include "shell/util/utility.h"

namespace shell {

IconType IconTypeFromName(std::string_view name) {
    constexpr auto kNames = engine::MakeNameTable<IconType>({{IconType::Max, "Max"}});
    return kNames.ValueIgnoringCase(name).value_or(IconType::Max);
}

MoreItemInfo::MoreItemInfo(const ::Orvanta::mini_json::Table& data)
    : title(Orvanta::OV_Utility::ParseString(data, "title")),
      onClicked(Orvanta::OV_Utility::ParseString(data, "onClicked")),
      iconType(IconTypeFromName(Orvanta::OV_Utility::ParseString(data, "icon"))) {}

MoreItem::MoreItem() {
    RegisterHandler("onItemClicked", [this] { onItemClicked(); });
}

void MoreItem::Initialise(engine::GameObject* newListener, int newIndex, const MoreItemInfo& info) {
    itemInfo_ = info;
    listener = newListener;
    index_ = newIndex;
    if (txtTitle)
        txtTitle->SetText(info.title, false, ELanguage::None, false);
    if (imgIcon && info.iconType == IconType::Max)
        imgIcon->sprite.clear();
    if (btnItem)
        btnItem->AddEventListener(gameObject(), "onItemClicked", "");
}

void MoreItem::Modify(const MoreItemInfo& info) {
    if (txtTitle)
        txtTitle->SetText(info.title, true, ELanguage::None, false);
}

void MoreItem::onItemClicked() {
    if (listener)
        listener->SendMessage(itemInfo_.onClicked, {},
                              engine::SendMessageOptions::DontRequireReceiver);
}

engine::GameObject* MoreItem::BuildRow(engine::GameObject* parent) {
    engine::GameObject* row = engine::GameObject::Create("MoreItem", parent);
    row->rectTransform().sizeDelta = {250, 80};
    row->AddComponent<engine::CanvasGroup>();
    row->AddComponent<engine::Image>()->sprite = "more_item";
    row->AddComponent<engine::Button>();
    auto* button = row->AddComponent<UI_Button>();
    auto* label = engine::GameObject::Create("Title", row)->AddComponent<engine::Label>();
    label->raycastTarget = false;
    auto* title = label->gameObject()->AddComponent<FontSelector>();
    title->txtFont = label;
    auto* icon = engine::GameObject::Create("Icon", row)->AddComponent<engine::Image>();
    icon->raycastTarget = false;
    auto* item = row->AddComponent<MoreItem>();
    item->txtTitle = title;
    item->btnItem = button;
    item->imgIcon = icon;
    return row;
}

}  // namespace shell
