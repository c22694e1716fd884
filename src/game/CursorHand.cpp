#include "game/CursorHand.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"

namespace game {

void CursorHand::SetImage(engine::Image* image) {
    _image = image;
    if (image) image->SetRaycastTarget(false);
}

// A UI element's world position is its pivot in screen pixels, the pointer's own coordinates.
void CursorHand::Update() {
    engine::Image* image = _image.Get();
    if (!image) return;
    const engine::Input& input = engine::Input::Current();
    image->transform().SetPosition(glm::vec3(input.MousePosition(), 0.0f));
    if (!input.GetMouseButtonDown(0)) return;
    _pressTween.Kill(false);
    image->transform().SetLocalScale(glm::vec3(1.0f));
    _pressTween = engine::Tweens::Scale(image->transform(), glm::vec3(PRESSED_SCALE), PRESS_SECONDS);
}

}  // namespace game
