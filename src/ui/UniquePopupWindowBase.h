#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace ui {

// What every animated popup window shares, whatever its class: a dimming background and a panel,
// each a canvas group on an object of its own, shown and hidden at once or with a fade of both and
// a scale of the panel, in scaled time. UniquePopupWindow<T> adds the one-per-class registration.
//
// Show and Hide first finish whatever is running (the values jump to their ends and a hide's
// deactivations run). Neither touches input blocking: a hiding window takes taps until its object
// goes inactive.
class UniquePopupWindowBase : public engine::Component {
public:
    static constexpr float DEFAULT_DURATION = 0.3f;

    void SetBackground(engine::CanvasGroup& background) { _background = background; }
    void SetWindows(engine::CanvasGroup& windows) { _windows = windows; }
    void SetShowDuration(float seconds) { _showDuration = seconds; }
    void SetShowEase(engine::Ease ease) { _showEase = ease; }
    void SetHideDuration(float seconds) { _hideDuration = seconds; }
    void SetHideEase(engine::Ease ease) { _hideEase = ease; }

    engine::CanvasGroup* Background() const { return _background.Get(); }
    engine::CanvasGroup* Windows() const { return _windows.Get(); }

    virtual void Show(bool skipAnimation);
    virtual void Hide(bool skipAnimation);

protected:
    UniquePopupWindowBase() = default;

private:
    void CleanWindowTweens();

    engine::Handle<engine::CanvasGroup> _background;
    engine::Handle<engine::CanvasGroup> _windows;
    float _showDuration = DEFAULT_DURATION;
    engine::Ease _showEase = engine::Ease::OutBack;
    float _hideDuration = DEFAULT_DURATION;
    engine::Ease _hideEase = engine::Ease::InBack;
    engine::Tween _backgroundTween;
    engine::Tween _popupAlphaTween;
    engine::Tween _popupScaleTween;
};

}  // namespace ui
