#pragma once
// The slide-out side menu: a bar of rows (from a JSON list in the scene, or added by
// code) that slides in over the screen, holds the application's popup flag while it
// is open, and closes on the back key, on any touch that ends elsewhere, or when a row
// is chosen; a chosen row delivers its handler name to the bar's listener.
//
// The open bar takes a press of the back key before the screens and boxes do, so one
// press closes the bar and nothing else.
//
// Rows are `MoreItem` objects taken from the pool "ObjectPool" (prefab `rowPrefab`);
// each row's button calls the bar's "onClicked" with the row's position in the list.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/event_bus.h"
#include "engine/scene/scene.h"
#include "shell/input/touch_info.h"
#include "shell/widgets/menu_ui_item.h"
#include "shell/widgets/more_item.h"
#include "shell/widgets/ui_button.h"

namespace shell {

class UI_SliderBar : public MenuUIItem {
  public:
    static constexpr float kShownX = -125;
    static constexpr float kHiddenX = -1200;
    static constexpr double kShowSlideSeconds = 0.3;
    static constexpr double kHideSlideSeconds = 0.2;
    static constexpr double kClickLockSeconds = 0.1;
    static constexpr double kPopupReleaseSeconds = 0.2;
    static constexpr float kBackHideSeconds = 0.5;
    static constexpr float kTouchHideSeconds = 0.1;

    engine::Ref<engine::GameObject> listener;
    engine::Ref<UI_Button> btnAccountPage;
    engine::RectTransform* rectTransform = nullptr;
    engine::Ref<engine::GameObject> uiGrid;
    std::string txtConfig;  // a JSON array of {"title", "onClicked", "icon"}
    engine::Ref<FontSelector> txtAccountName;
    engine::Ref<FontSelector> txtAccountStatus;
    std::function<void(const MoreItemInfo&)> OnSelectionChanged;
    std::vector<engine::Ref<MoreItem>> moreItemList;
    bool bClickable = false;
    std::string rowPrefab = "MoreItem";

    UI_SliderBar();

    int SelectedIndex() const { return selectedIndex_; }
    void SelectedIndex(int value) { selectedIndex_ = value; }

    // Opens the bar, or closes it when it is open; ignored for 0.1 s after each call.
    void ShowSlider(float time);
    void HideSlider(float time);
    // Replaces the rows with one per text (handler name "onClicked") and selects row 0.
    void AddItems(const std::vector<std::string>& list);
    void AddItem(int index, const std::string& title, const std::string& callbackMessage,
                 IconType iconType);
    // The row at `index` shows the record's title as a text id; other indexes are
    // ignored.
    void ModifyItem(int index, const MoreItemInfo& newData);
    // Returns every row to the pool, last first.
    void ClearItems();
    // A chosen row: closes the bar, delivers the row's handler name to the listener
    // (no receiver needed), then tells OnSelectionChanged.
    void onClicked(const MoreItemInfo& moreItemInfo);
    // Slides of the bar move its anchored position with a quartic ease-out.
    void MoveUIObjectTo(engine::Vector3 newPos, engine::Ease ease, float time,
                        bool bScreenSpace) override;

    void Started() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void AddItem(int index, const MoreItemInfo& data);
    void BuildItems();
    void OnRowClicked(int position);
    void HidePopupBox();
    void OnBackKey();
    engine::Subscription cancelledOnScreen_;
    uint64_t backHook_ = 0;
    int selectedIndex_ = 0;
};

}  // namespace shell
