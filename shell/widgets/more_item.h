#pragma once
// A row of the slide-out side menu and the record it shows: a title, the handler name
// the row delivers when it is chosen, and an icon (kind and colour).

#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/ui_graphic.h"
#include "engine/util/math.h"
#include "server_core/mini_json.h"
#include "shell/util/pool_object.h"
#include "shell/widgets/font_selector.h"
#include "shell/widgets/ui_button.h"

namespace shell {

enum class IconType { Max = 0 };

// The icon kind of a name, case ignored; `Max` for any name that is not a kind.
IconType IconTypeFromName(std::string_view name);

struct MoreItemInfo {
    std::string title;
    std::string onClicked;
    IconType iconType = IconType::Max;
    engine::Color iconColor = engine::Color::White();

    MoreItemInfo() = default;
    MoreItemInfo(std::string title_, std::string onClicked_, IconType iconType_,
                 engine::Color iconColor_)
        : title(std::move(title_)),
          onClicked(std::move(onClicked_)),
          iconType(iconType_),
          iconColor(iconColor_) {}
    // From a table with "title", "onClicked" and "icon" (missing texts read as "").
    explicit MoreItemInfo(const ::Orvanta::mini_json::Table& data);
};

class MoreItem : public PoolObject {
  public:
    engine::Ref<FontSelector> txtTitle;
    engine::Ref<UI_Button> btnItem;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::GameObject> listener;

    MoreItem();

    const MoreItemInfo& itemInfo() const { return itemInfo_; }
    void itemInfo(MoreItemInfo value) { itemInfo_ = std::move(value); }
    int index() const { return index_; }
    void index(int value) { index_ = value; }

    // Shows the record's title as it is, clears the icon of kind `Max` and wires the
    // row's button to its own "onItemClicked".
    void Initialise(engine::GameObject* newListener, int newIndex, const MoreItemInfo& info);
    using PoolObject::Initialise;
    // Shows the record's title as a text id, in the current language.
    void Modify(const MoreItemInfo& info);
    // Delivers the record's handler name to the listener (no receiver needed).
    virtual void onItemClicked();

    // A row as a scene would lay it out: a button with a title label and an icon
    // image, under `parent`. Scenes register it as the pool's row prefab.
    static engine::GameObject* BuildRow(engine::GameObject* parent);

  private:
    MoreItemInfo itemInfo_;
    int index_ = 0;
};

}  // namespace shell
