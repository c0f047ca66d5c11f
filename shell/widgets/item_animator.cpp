#include "shell/widgets/item_animator.h"

#include "engine/core/tween.h"

namespace shell {

using engine::Vector2;
using engine::Vector3;

namespace {

Vector2 Flat(const Vector3& v) {
    return Vector2{v.x, v.y};
}

}  // namespace

void ItemAnimator::Start() {
    if (!rectTransform)
        rectTransform = &gameObject()->rectTransform();
    if (!canvasGroup)
        canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!image)
        image = GetComponent<engine::Image>();
    if (image)
        origColor = image->color;
    curAlpha = 0;
    if (bPlayOnStart)
        ShowAnimations();
}

void ItemAnimator::ApplyAlpha(float alpha) {
    curAlpha = alpha;
    if (canvasGroup)
        canvasGroup->alpha = alpha;
    if (image) {
        engine::Color color = origColor;
        color.a = alpha;
        image->color = color;
    }
}

void ItemAnimator::TweenAlpha(float to, float duration, engine::Ease ease, float delay) {
    engine::Ref<ItemAnimator> self(this);
    engine::Tweens::Value(gameObject(), curAlpha, to, duration)
        .OnUpdate([self](const float& value) {
            if (self)
                self->ApplyAlpha(value);
        })
        .SetEase(ease)
        .SetDelay(delay);
}

void ItemAnimator::ShowAnimations() {
    engine::GameObject* item = gameObject();
    if (!item || !item->activeInHierarchy())
        return;
    engine::Tweens::Cancel(item);
    animationStatus = true;
    switch (animationType) {
        case UI_AnimationType::Movement:
            if (rectTransform) {
                engine::Tweens::AnchoredPosition(item, Flat(endPos), showTime)
                    .SetEase(showTweenType)
                    .SetDelay(startDelay);
            }
            break;
        case UI_AnimationType::Scale:
        case UI_AnimationType::ScaleAndFade:
            engine::Tweens::LocalScale(item, endScale, showTime)
                .SetEase(showTweenType)
                .SetDelay(startDelay);
            break;
        case UI_AnimationType::Alpha:
            if (canvasGroup) {
                canvasGroup->interactable = true;
                canvasGroup->blocksRaycasts = true;
            }
            TweenAlpha(endAlpha, showTime, showTweenType, startDelay);
            break;
    }
}

void ItemAnimator::HideAnimations(float delay) {
    engine::GameObject* item = gameObject();
    if (!item || !item->activeInHierarchy())
        return;
    for (const auto& child : item->children())
        if (!child->activeSelf())
            return;
    if (item->parent() && !item->parent()->activeInHierarchy())
        return;
    StartCoroutine(HideAfter(delay));
}

engine::Routine ItemAnimator::HideAfter(float delay) {
    co_await engine::Wait(delay);
    StartHide();
}

void ItemAnimator::StartHide() {
    engine::GameObject* item = gameObject();
    engine::Tweens::Cancel(item);
    animationStatus = false;
    switch (animationType) {
        case UI_AnimationType::Movement:
            if (rectTransform) {
                engine::Tweens::AnchoredPosition(item, Flat(startPos), showTime)
                    .SetEase(hideTweenType)
                    .SetDelay(endDelay);
            }
            break;
        case UI_AnimationType::Scale:
            engine::Tweens::LocalScale(item, startScale, hideTime)
                .SetEase(hideTweenType)
                .SetDelay(endDelay);
            break;
        case UI_AnimationType::Alpha:
            if (canvasGroup) {
                canvasGroup->interactable = false;
                canvasGroup->blocksRaycasts = false;
            }
            TweenAlpha(startAlpha, showTime, hideTweenType, endDelay);
            break;
        case UI_AnimationType::ScaleAndFade:
            TweenAlpha(startAlpha, showTime, hideTweenType, endDelay);
            break;
    }
}

void ItemAnimator::ShowAnimationsInstant() {
    engine::GameObject* item = gameObject();
    if (!item || !item->activeInHierarchy())
        return;
    engine::Tweens::Cancel(item);
    switch (animationType) {
        case UI_AnimationType::Alpha:
            ApplyAlpha(endAlpha);
            break;
        case UI_AnimationType::Scale:
            item->transform().localScale = endScale;
            break;
        case UI_AnimationType::Movement:
            if (rectTransform)
                rectTransform->anchoredPosition = Flat(endPos);
            break;
        case UI_AnimationType::ScaleAndFade:
            break;
    }
}

void ItemAnimator::HideAnimationsIntant() {
    engine::GameObject* item = gameObject();
    switch (animationType) {
        case UI_AnimationType::Alpha:
            ApplyAlpha(startAlpha);
            break;
        case UI_AnimationType::Scale:
            item->transform().localScale = startScale;
            break;
        case UI_AnimationType::Movement:
            if (rectTransform)
                rectTransform->anchoredPosition = Flat(startPos);
            break;
        case UI_AnimationType::ScaleAndFade:
            break;
    }
}

}  // namespace shell
