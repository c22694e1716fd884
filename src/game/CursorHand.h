#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

// A hand image that follows the pointer on the overlay and dips on each press (display only).
class CursorHand final : public engine::Component {
public:
    static constexpr float PRESSED_SCALE = 0.9f;
    static constexpr float PRESS_SECONDS = 0.2f;

    // Scene reference. The hand stops no raycast: it is under the pointer all the time and would
    // hide every button from presses.
    void SetImage(engine::Image* image);

protected:
    void Update() override;

private:
    engine::Handle<engine::Image> _image;
    engine::Tween _pressTween;
};

}  // namespace game
