/*
 * Switches a tab between pressable and pressed by setting the button's interactability and sprite
 * together, and on deactivation runs a short scale tween that ends by snapping back to full size.
 */
#include "avatar/AvatarPanelButton.h"

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace avatar {

void AvatarPanelButton::Activate() {
    Show(true, SelectedSprite);
}

void AvatarPanelButton::Deactivate() {
    Show(false, UnselectedSprite);
    // Stopped before the scale is reset, so an older squash cannot go on shrinking the tab or run
    // its completion against the new one.
    _activateTween.Kill(false);
    engine::Transform& self = transform();
    self.SetLocalScale(glm::vec3(1.0f));
    const engine::Handle<AvatarPanelButton> handle(this);
    _activateTween = engine::Tweens::Scale(self, glm::vec3(AnimationScaleRatio), AnimationDuration)
                         .SetEase(AnimationType)
                         .OnComplete([handle] {
                             // The handle is checked because the tab may be gone when the tween
                             // completes.
                             if (AvatarPanelButton* tab = handle.Get()) {
                                 tab->transform().SetLocalScale(glm::vec3(1.0f));
                                 tab->_activateTween = {};
                             }
                         });
}

void AvatarPanelButton::OnDestroy() {
    _activateTween.Kill(false);
    _activateTween = {};
}

void AvatarPanelButton::Show(bool interactable, const engine::Sprite& sprite) const {
    if (engine::Button* button = Button.Get()) button->SetInteractable(interactable);
    if (engine::Image* visual = ButtonVisual.Get()) visual->SetSprite(sprite);
}

}  // namespace avatar
