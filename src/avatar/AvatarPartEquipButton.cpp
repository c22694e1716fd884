/*
 * Ties one button to one avatar part and turns a press into either equipping it or offering it for
 * sale. Initialize hands over the part, after which the lock icon follows the manager's unlock
 * event for as long as the button is enabled. Press feedback shares a single tween slot, so a new
 * animation finishes the previous one before it starts.
 */
#include "avatar/AvatarPartEquipButton.h"

#include <glm/gtc/quaternion.hpp>

#include "avatar/AvatarManager.h"
#include "avatar/AvatarPartData.h"
#include "avatar/UnlockPartPopup.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace avatar {

// The part is kept as a bare pointer and must outlive the button. Subscribing here does nothing if
// OnEnable has already done it.
void AvatarPartEquipButton::Initialize(const AvatarPartData* data) {
    _data = data;
    engine::Image* visual = Visual.Get();
    AvatarManager* manager = AvatarManager::Instance();
    if (visual && manager && data) manager->ShowPictureSoon(*visual, *data);
    Subscribe();
    Refresh();
}

// With no manager the part counts as locked, so the icon shows.
void AvatarPartEquipButton::Refresh() {
    const AvatarManager* manager = AvatarManager::Instance();
    const bool unlocked = manager && manager->IsUnlocked(_data);
    if (engine::GameObject* lock = LockIcon.Get()) lock->SetActive(!unlocked);
}

void AvatarPartEquipButton::OnClicked() {
    AvatarManager* manager = AvatarManager::Instance();
    if (!manager) return;
    if (manager->IsUnlocked(_data)) {
        // An equipped part answers too: the press is acknowledged either way.
        manager->Equip(_data, true);
        PlaySelection();
    } else {
        PlayLocked();
    }
}

void AvatarPartEquipButton::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    AvatarManager::OnAvatarPartUnlocked.Unsubscribe<&AvatarPartEquipButton::OnAvatarPartUnlocked>(this);
}

// Kill(false) drops the tween without running it to its end, as the button is going away.
void AvatarPartEquipButton::OnDestroy() {
    _activateTween.Kill(false);
    _activateTween = {};
}

void AvatarPartEquipButton::Subscribe() {
    if (_subscribed) return;
    AvatarManager::OnAvatarPartUnlocked.Subscribe<&AvatarPartEquipButton::OnAvatarPartUnlocked>(this);
    _subscribed = true;
}

// Parts are told apart by address, so the event must carry the same object that Initialize was
// given.
void AvatarPartEquipButton::OnAvatarPartUnlocked(const AvatarPartData& part) {
    if (&part == _data) Refresh();
}

// Grows to an absolute scale, 1.1 by default, then the completion callback snaps back to 1.
void AvatarPartEquipButton::PlaySelection() {
    CompleteTween();
    engine::Transform& self = transform();
    self.SetLocalScale(glm::vec3(1.0f));
    // The callback holds a handle instead of this, since the button may be gone when the tween
    // ends.
    const engine::Handle<AvatarPartEquipButton> handle(this);
    _activateTween =
        engine::Tweens::Scale(self, glm::vec3(AnimationSelectionScaleRatio), AnimationSelectionDuration)
            .SetEase(AnimationSelectionType)
            .OnComplete([handle] {
                if (AvatarPartEquipButton* button = handle.Get()) {
                    button->transform().SetLocalScale(glm::vec3(1.0f));
                    button->_activateTween = {};
                }
            });
}

void AvatarPartEquipButton::PlayLocked() {
    // Offered whatever AnimateClicks says: it only turns the shake off.
    if (UnlockPartPopup* popup = UnlockPartPopup::Instance()) popup->Open(_data);
    if (!AnimateClicks) return;
    CompleteTween();
    engine::Transform& self = transform();
    self.SetLocalRotation(glm::identity<glm::quat>());
    const engine::Handle<AvatarPartEquipButton> handle(this);
    _activateTween = engine::Tweens::PunchRotation(self, AnimationLockedStrength, AnimationLockedDuration,
                                                   AnimationLockedVibrato, AnimationLockedElasticity)
                         .OnComplete([handle] {
                             if (AvatarPartEquipButton* button = handle.Get()) {
                                 button->transform().SetLocalRotation(glm::identity<glm::quat>());
                                 button->_activateTween = {};
                             }
                         });
}

void AvatarPartEquipButton::CompleteTween() {
    _activateTween.Kill(true);
    _activateTween = {};
}

}  // namespace avatar
