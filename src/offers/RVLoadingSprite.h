#pragma once
#include <optional>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace offers {

// A spinner on a rewarded-video button while no video is ready: checked a moment after it is
// enabled or clicked; once the provider reports a video loaded, the button's picture comes back.
// With HandleInteractivity the button takes no taps meanwhile. Without rewarded videos at all
// (the game's adapter) the button stays as the check left it: not interactable with
// HandleInteractivity, and no spinner.
//
// Wiring: put it on the button's object (or point RVButton and DefaultImage elsewhere) with the
// references authored before it wakes; it binds the button's click itself.
class RVLoadingSprite final : public engine::Component {
public:
    static constexpr float CHECK_DELAY = 0.1f;   // real seconds
    static constexpr float SPIN_SECONDS = 0.5f;  // one turn
    static constexpr glm::vec4 SPINNER_COLOR{1.0f, 1.0f, 1.0f, 1.0f};

    engine::Sprite LoadingSprite;
    // Default: the image on this object.
    engine::Handle<engine::Image> DefaultImage;
    // Default: the button on this object.
    engine::Handle<engine::Button> RVButton;
    bool HandleInteractivity = false;

    // Resets the spinner and checks for a video after CHECK_DELAY.
    void PrepareCheckRV();
    void DoCheckRV();
    // The video-loaded notification; false changes nothing.
    void OnRVReady(bool success);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Spin(engine::Image& image);
    void SetButtonInteractable(bool interactable) const;

    // The pending check or the running spin.
    engine::Tween _currentTween;
    // The image's own picture and colour, captured once.
    std::optional<engine::Sprite> _defaultSprite;
    glm::vec4 _defaultColor{1.0f};
    // Subscribed to the video-loaded notification. A loaded video leaves the subscription, and so
    // this flag, in place: disabling removes it, so the provider never keeps a callback to a
    // component that is gone.
    bool _suscribed = false;
};

}  // namespace offers
