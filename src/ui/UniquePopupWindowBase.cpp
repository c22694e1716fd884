#include "ui/UniquePopupWindowBase.h"

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace ui {

namespace {

constexpr glm::vec3 FULL_SCALE{1.0f, 1.0f, 1.0f};
constexpr glm::vec3 NO_SCALE{0.0f, 0.0f, 0.0f};

// A fade with the tween system's default easing that deactivates the group's own object when it
// ends, so the background and the panel each go inactive with their own fade.
engine::Tween FadeOut(engine::CanvasGroup& group, float duration) {
    const engine::Handle<engine::GameObject> object(group.gameObject());
    return engine::UiTweens::Fade(group, 0.0f, duration).OnComplete([object] {
        if (engine::GameObject* target = object.Get()) target->SetActive(false);
    });
}

engine::Tween FadeIn(engine::CanvasGroup& group, float duration) {
    group.SetAlpha(0.0f);
    return engine::UiTweens::Fade(group, 1.0f, duration);
}

void HideAtOnce(engine::CanvasGroup& group) {
    group.SetAlpha(0.0f);
    group.gameObject().SetActive(false);
}

}  // namespace

// A missing group is a scene fault: the window then animates what it has instead of failing.
void UniquePopupWindowBase::Show(bool skipAnimation) {
    CleanWindowTweens();
    engine::CanvasGroup* background = _background.Get();
    engine::CanvasGroup* windows = _windows.Get();
    if (background) background->gameObject().SetActive(true);
    if (windows) windows->gameObject().SetActive(true);
    if (skipAnimation) {
        if (background) background->SetAlpha(1.0f);
        if (windows) {
            windows->SetAlpha(1.0f);
            windows->transform().SetLocalScale(FULL_SCALE);
        }
        return;
    }
    if (background) _backgroundTween = FadeIn(*background, _showDuration);
    if (windows) {
        _popupAlphaTween = FadeIn(*windows, _showDuration);
        windows->transform().SetLocalScale(NO_SCALE);
        _popupScaleTween =
            engine::Tweens::Scale(windows->transform(), FULL_SCALE, _showDuration).SetEase(_showEase);
    }
}

void UniquePopupWindowBase::Hide(bool skipAnimation) {
    CleanWindowTweens();
    engine::CanvasGroup* background = _background.Get();
    engine::CanvasGroup* windows = _windows.Get();
    if (skipAnimation) {
        if (background) HideAtOnce(*background);
        if (windows) HideAtOnce(*windows);
        return;
    }
    if (background) _backgroundTween = FadeOut(*background, _hideDuration);
    if (windows) {
        _popupAlphaTween = FadeOut(*windows, _hideDuration);
        _popupScaleTween =
            engine::Tweens::Scale(windows->transform(), NO_SCALE, _hideDuration).SetEase(_hideEase);
    }
}

// Kill with completion: a hide's fades still deactivate their objects.
void UniquePopupWindowBase::CleanWindowTweens() {
    for (engine::Tween* tween : {&_backgroundTween, &_popupAlphaTween, &_popupScaleTween}) {
        tween->Kill(true);
        *tween = {};
    }
}

}  // namespace ui
