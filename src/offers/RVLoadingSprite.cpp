/*
 * Replaces a button's picture with a spinner until a rewarded video is ready. Enabling or clicking
 * runs PrepareCheckRV, which waits and then calls DoCheckRV; a ready video goes straight to
 * OnRVReady, otherwise the image spins and a subscription leads there later. _currentTween holds
 * either the delay or the spin, so one Kill stops whichever is active.
 */
#include "offers/RVLoadingSprite.h"

#include <glm/gtc/quaternion.hpp>

#include "analytics/BridgeCallback.h"
#include "analytics/VantorPackagesGlimmBridge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tweens.h"

namespace offers {

namespace {

using Bridge = analytics::VantorPackagesGlimmBridge;

}  // namespace

void RVLoadingSprite::PrepareCheckRV() {
    _currentTween.Kill(false);
    if (engine::Image* image = DefaultImage.Get()) {
        // Captured the first time only: on a click during the wait the image still shows
        // LoadingSprite, which would otherwise be saved as the button's own picture.
        if (!_defaultSprite) {
            _defaultSprite = image->GetSprite();
            _defaultColor = image->Color();
        }
        image->transform().SetLocalRotation(glm::identity<glm::quat>());
    }
    if (HandleInteractivity) SetButtonInteractable(false);
    // The handle is resolved when the delay ends, so a component destroyed in the meantime is
    // skipped.
    const engine::Handle<RVLoadingSprite> self(this);
    _currentTween = engine::Tweens::DelayedCall(
        CHECK_DELAY,
        [self] {
            if (RVLoadingSprite* spinner = self.Get()) spinner->DoCheckRV();
        },
        true);
}

void RVLoadingSprite::DoCheckRV() {
    if (!Bridge::AreAdsImplemented()) return;
    if (Bridge::IsRewardedVideoAvailable()) {
        OnRVReady(true);
        return;
    }
    if (engine::Image* image = DefaultImage.Get()) Spin(*image);
    // Once per wait: a second check while waiting must not leave a second subscription behind.
    if (_suscribed) return;
    _suscribed = true;
    Bridge::SubscribeOnRewardedVideoLoaded(
        analytics::BridgeCallback<bool>::Of<&RVLoadingSprite::OnRVReady>(this));
}

void RVLoadingSprite::OnRVReady(bool success) {
    if (!success) return;
    if (HandleInteractivity) SetButtonInteractable(true);
    if (engine::Image* image = DefaultImage.Get()) {
        if (_defaultSprite) image->SetSprite(*_defaultSprite);
        image->SetColor(_defaultColor);
        image->transform().SetLocalRotation(glm::identity<glm::quat>());
    }
    // Ends the spin, or a check still pending when the notification arrives, which has nothing
    // left to find out.
    _currentTween.Kill(false);
}

void RVLoadingSprite::Awake() {
    // References left unset are filled in here because the check started by OnEnable already uses
    // them.
    if (!RVButton) RVButton = gameObject().GetComponent<engine::Button>();
    if (!DefaultImage) DefaultImage = gameObject().GetComponent<engine::Image>();
    if (engine::Button* button = RVButton.Get())
        button->OnClick.Subscribe<&RVLoadingSprite::PrepareCheckRV>(this);
}

void RVLoadingSprite::OnEnable() {
    PrepareCheckRV();
}

void RVLoadingSprite::OnDisable() {
    _currentTween.Kill(false);
    if (!_suscribed) return;
    // Cleared so that a check after the next enable can subscribe again.
    _suscribed = false;
    Bridge::UnSubscribeOnRewardedVideoLoaded(
        analytics::BridgeCallback<bool>::Of<&RVLoadingSprite::OnRVReady>(this));
}

void RVLoadingSprite::OnDestroy() {
    // The button may outlive this component.
    if (engine::Button* button = RVButton.Get())
        button->OnClick.Unsubscribe<&RVLoadingSprite::PrepareCheckRV>(this);
}

void RVLoadingSprite::Spin(engine::Image& image) {
    // Overwrites the button's picture, so PrepareCheckRV must have saved it before this runs.
    image.SetSprite(LoadingSprite);
    image.SetColor(SPINNER_COLOR);
    // A steady turn: a spinner that eased each turn would stutter.
    _currentTween = engine::Tweens::LocalRotate(image.transform(), {0.0f, 0.0f, -360.0f}, SPIN_SECONDS)
                        .SetRelative()
                        .SetEase(engine::Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Incremental);
}

void RVLoadingSprite::SetButtonInteractable(bool interactable) const {
    if (engine::Button* button = RVButton.Get()) button->SetInteractable(interactable);
}

}  // namespace offers
