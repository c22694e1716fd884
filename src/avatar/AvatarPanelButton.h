#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace avatar {

// The tab of one panel of the avatar window: pressable with SelectedSprite while its panel is
// closed; when its panel opens it shows UnselectedSprite, stops taking presses and squashes.
//
// Wiring: set Button, ButtonVisual and the two sprites; bind the button's OnClick to the window's
// OpenPortraitPanel or OpenFramePanel.
class AvatarPanelButton final : public engine::Component {
public:
    engine::Handle<engine::Button> Button;
    engine::Handle<engine::Image> ButtonVisual;
    engine::Sprite SelectedSprite;
    engine::Sprite UnselectedSprite;
    float AnimationScaleRatio = 0.9f;
    float AnimationDuration = 0.075f;
    engine::Ease AnimationType = engine::Ease::OutBounce;

    void Activate();
    void Deactivate();

protected:
    void OnDestroy() override;

private:
    void Show(bool interactable, const engine::Sprite& sprite) const;

    engine::Tween _activateTween;
};

}  // namespace avatar
