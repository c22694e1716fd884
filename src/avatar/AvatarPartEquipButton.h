#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace avatar {

struct AvatarPartData;

// One avatar part's button in the avatar window: its picture, a lock icon while it is locked, and
// a press that equips it with a short grow (unlocked) or shakes and offers to buy it (locked).
//
// Wiring (the part-button templates): set Visual and LockIcon, bind the button's OnClick to
// OnClicked; the window calls Initialize right after making the button.
class AvatarPartEquipButton final : public engine::Component {
public:
    engine::Handle<engine::Image> Visual;
    engine::Handle<engine::GameObject> LockIcon;
    bool AnimateClicks = true;
    float AnimationSelectionScaleRatio = 1.1f;
    float AnimationSelectionDuration = 0.1f;
    engine::Ease AnimationSelectionType = engine::Ease::InOutBounce;
    glm::vec3 AnimationLockedStrength{0.0f, 0.0f, 10.0f};
    float AnimationLockedDuration = 0.15f;
    int AnimationLockedVibrato = 20;
    float AnimationLockedElasticity = 1.0f;

    void Initialize(const AvatarPartData* data);
    void Refresh();
    void OnClicked();

    const AvatarPartData* Data() const { return _data; }

protected:
    void OnEnable() override { Subscribe(); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void OnAvatarPartUnlocked(const AvatarPartData& part);
    void PlaySelection();
    void PlayLocked();
    // Finishes the running grow or shake at once, back at rest.
    void CompleteTween();

    const AvatarPartData* _data = nullptr;
    bool _subscribed = false;
    engine::Tween _activateTween;
};

}  // namespace avatar
