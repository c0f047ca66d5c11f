/*
 * Builds the side menu's rows, slides the bar in and out, and passes a chosen row on to the
 * listener. Rows come from the JSON in txtConfig or from code, are spawned from the pool and kept
 * in moreItemList, whose positions the row buttons send back. Opening attaches the bar to its
 * parent and takes the popup flag; HideSlider starts the way out, and the delayed HidePopupBox
 * detaches the bar and releases the flag. bShowing tells whether the bar is open, and bClickable
 * spaces out the calls.
 */
#include "shell/widgets/ui_slider_bar.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/scene/object_pool.h"
#include "engine/ui/input.h"
#include "server_core/ov_extensions.h"
#include "shell/boxes/hud_box.h"
#include "shell/input/input_manager.h"

namespace shell {

UI_SliderBar::UI_SliderBar() {
    RegisterHandler("MakeClickable", [this] { bClickable = true; });
    RegisterHandler("HidePopupBox", [this] { HidePopupBox(); });
    RegisterHandler("onAccountPage", [] {});
    RegisterHandler("onClicked",
                    [this](const engine::Value& index) { OnRowClicked(index.AsInt(-1)); });
}

void UI_SliderBar::Started() {
    MenuUIItem::Started();
    rectTransform = &gameObject()->rectTransform();
    // Emptied before the build because AddItem appends, and each row's button takes the list's
    // size at that moment as its index.
    moreItemList.clear();
    bClickable = true;
    BuildItems();
    if (btnAccountPage)
        btnAccountPage->AddEventListener(gameObject(), "onAccountPage", "");
    // The bar waits outside its parent until ShowSlider attaches it.
    gameObject()->SetParent(nullptr);
}

void UI_SliderBar::BuildItems() {
    if (txtConfig.empty())
        return;
    auto rows = Orvanta::OV_Extensions::toArrayList(txtConfig);
    if (!rows) {
        engine::Log::Warning("The side menu's rows are not a JSON list");
        return;
    }
    int index = 0;
    for (const auto& row : *rows) {
        auto table = row.TableIf();
        if (!table)
            continue;
        // Entries that are not tables are skipped without using up an index, while a table uses
        // one even if its row can't be spawned.
        AddItem(index++, MoreItemInfo(*table));
    }
}

void UI_SliderBar::AddItem(int index, const std::string& title, const std::string& callbackMessage,
                           IconType iconType) {
    AddItem(index, MoreItemInfo(title, callbackMessage, iconType, engine::Color::White()));
}

void UI_SliderBar::AddItem(int index, const MoreItemInfo& data) {
    engine::GameObject* object =
        engine::PoolManager::Pool(kObjectPool).Spawn(rowPrefab, {}, uiGrid.get());
    if (!object)
        return;
    auto* row = object->GetComponent<MoreItem>();
    if (!row) {
        engine::Log::Warning("The side menu's row prefab " + rowPrefab + " has no MoreItem");
        engine::PoolManager::Pool(kObjectPool).Despawn(object);
        return;
    }
    row->itemInfo(data);
    row->Initialise(listener.get(), index, data);
    if (uiGrid)
        object->SetParent(uiGrid.get());
    object->transform().localScale = engine::Vector3::One();
    // The row's button speaks to the bar, which finds the row by its place in the list.
    if (row->btnItem) {
        row->btnItem->AddEventListener(gameObject(), "onClicked", "");
        // The position can differ from `index`: if the row for index 1 failed to spawn, the row
        // for index 2 sits at position 1, and 1 is what its button must send.
        row->btnItem->btnIndex = static_cast<int>(moreItemList.size());
    }
    moreItemList.emplace_back(row);
}

void UI_SliderBar::AddItems(const std::vector<std::string>& list) {
    ClearItems();
    for (size_t i = 0; i < list.size(); ++i)
        AddItem(static_cast<int>(i), list[i], "onClicked", IconType::Max);
    SelectedIndex(0);
}

void UI_SliderBar::ModifyItem(int index, const MoreItemInfo& newData) {
    if (index < 0 || static_cast<size_t>(index) >= moreItemList.size())
        return;
    if (MoreItem* row = moreItemList[static_cast<size_t>(index)].get())
        row->Modify(newData);
}

void UI_SliderBar::ClearItems() {
    for (auto it = moreItemList.rbegin(); it != moreItemList.rend(); ++it) {
        if (MoreItem* row = it->get())
            row->DeSpawn();
    }
    moreItemList.clear();
}

void UI_SliderBar::ShowSlider(float time) {
    if (!bClickable)
        return;
    gameObject()->SetParent(parentTransform ? parentTransform.get() : nullptr);
    // Taken before the branch, also when the call closes the bar; HidePopupBox gives it back at
    // the end of that close.
    HUDBox::HoldPopupFlag(this);
    if (bShowing) {
        HideSlider(time);
    } else {
        // `time` goes only to the base class; the slide itself has its own fixed length.
        MoveUIObjectTo({kShownX, 0, 0}, engine::Ease::OutQuart, kShowSlideSeconds, false);
        bShowing = true;
        MenuUIItem::Show(time, 1);
    }
    bClickable = false;
    Invoke("MakeClickable", kClickLockSeconds);
}

void UI_SliderBar::HideSlider(float time) {
    MenuUIItem::Hide(time);
    // Must be false before the delayed HidePopupBox runs, which otherwise takes the bar for
    // reopened and leaves it attached. That delay equals the 0.2 s slide, so the bar keeps its
    // parent while it moves out.
    bShowing = false;
    MoveUIObjectTo({kHiddenX, 0, 0}, engine::Ease::OutQuart, kHideSlideSeconds, false);
    Invoke("MakeClickable", kClickLockSeconds);
    Invoke("HidePopupBox", kPopupReleaseSeconds);
}

void UI_SliderBar::HidePopupBox() {
    // Opened again since this close was asked for: the open bar keeps its place and
    // its hold on the popup flag.
    if (bShowing)
        return;
    gameObject()->SetParent(nullptr);
    HUDBox::ReleasePopupFlag(this);
}

void UI_SliderBar::MoveUIObjectTo(engine::Vector3 newPos, engine::Ease, float time,
                                  bool bScreenSpace) {
    engine::Vector2 target{newPos.x, newPos.y};
    if (bScreenSpace)
        target = {newPos.x * 1920.0f, newPos.y * 1080.0f};
    engine::Tweens::AnchoredPosition(gameObject(), target, time).SetEase(engine::Ease::OutQuart);
}

void UI_SliderBar::OnRowClicked(int position) {
    if (position < 0 || static_cast<size_t>(position) >= moreItemList.size()) {
        engine::Log::Warning("The side menu has no row " + std::to_string(position));
        return;
    }
    MoreItem* row = moreItemList[static_cast<size_t>(position)].get();
    if (!row)
        return;
    onClicked(row->itemInfo());
}

void UI_SliderBar::onClicked(const MoreItemInfo& moreItemInfo) {
    const MoreItemInfo chosen = moreItemInfo;  // the row may go back to the pool meanwhile
    // Closing comes first, so the listener's handler and OnSelectionChanged both find bShowing
    // already false.
    HideSlider(kBackHideSeconds);
    if (listener)
        listener->SendMessage(chosen.onClicked, {},
                              engine::SendMessageOptions::DontRequireReceiver);
    if (OnSelectionChanged)
        OnSelectionChanged(chosen);
}

void UI_SliderBar::OnEnable() {
    MenuUIItem::OnEnable();
    engine::Ref<UI_SliderBar> self(this);
    cancelledOnScreen_ = engine::Subscription(engine::EventBus::AddListener<TouchInfo>(
        InputManager::kCancelledOnScreen,
        [self](TouchInfo) {
            // A touch that comes within the short lock after opening is ignored, so the bar isn't
            // closed straight away.
            if (self && self->bShowing && self->bClickable)
                self->HideSlider(kTouchHideSeconds);
        },
        this));
    // In the input step, after the input state of the frame is read and before any
    // screen or box looks at the back key in its update.
    engine::Input::system();
    backHook_ = engine::Engine::Current().AddHook(engine::FrameStage::Input, [self] {
        if (self)
            self->OnBackKey();
    });
}

void UI_SliderBar::OnDisable() {
    cancelledOnScreen_.Reset();
    // Zero means no hook is held. The engine is checked as well, because this can run when there
    // is no current engine to remove the hook from.
    if (backHook_ && engine::Engine::HasCurrent())
        engine::Engine::Current().RemoveHook(backHook_);
    backHook_ = 0;
}

void UI_SliderBar::OnBackKey() {
    if (!bShowing || !engine::Input::GetKeyDown(engine::KeyCode::Escape))
        return;
    // A press already handled in this frame is left alone; otherwise it is marked before the bar
    // closes, so that later readers of the mark in this frame can tell it is used up.
    if (HUDBox::BackHandledFrame() == engine::Time::frameCount())
        return;
    HUDBox::MarkBackHandled();
    HideSlider(kBackHideSeconds);
}

void UI_SliderBar::OnDestroy() {
    // A bar destroyed while open has no close pending to release its hold, so the hold is given up
    // here.
    HUDBox::ReleasePopupFlag(this);
}

}  // namespace shell
