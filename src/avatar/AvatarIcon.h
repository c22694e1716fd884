#pragma once
#include "avatar/AvatarPart.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace avatar {

// The equipped portrait and frame, wherever the avatar is drawn; follows every OnAvatarChanged,
// and catches up on those it missed while disabled when it is enabled again.
//
// Wiring: set PortraitImage and FrameImage. It reads the catalogue in its start step, which runs
// after the AvatarManager's.
class AvatarIcon final : public engine::Component {
public:
    engine::Handle<engine::Image> PortraitImage;
    engine::Handle<engine::Image> FrameImage;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAvatarChanged();
    void ShowEquipped(AvatarPart category, const engine::Handle<engine::Image>& image);

    bool _started = false;
};

}  // namespace avatar
