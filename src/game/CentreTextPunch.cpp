/*
 * Compares the label with the last text seen once per frame, and on a change restarts a scale
 * tween that ignores time scale.
 */
#include "game/CentreTextPunch.h"

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game {

void CentreTextPunch::Awake() {
    _text = gameObject().GetComponent<engine::Text>();
    // Text already present at the start does not count as a change.
    if (engine::Text* text = _text.Get()) _shown = text->GetText();
}

void CentreTextPunch::OnDisable() {
    _pop.Kill(false);
    // Killing the tween leaves the scale wherever it was, so full size is restored by hand.
    transform().SetLocalScale(glm::vec3(1.0f));
}

// Late: the match flow writes the label during the frame's updates.
void CentreTextPunch::LateUpdate() {
    const engine::Text* text = _text.Get();
    if (!text || text->GetText() == _shown) return;
    _shown = text->GetText();
    if (!_shown.empty()) Pop();
}

void CentreTextPunch::Pop() {
    _pop.Kill(false);
    transform().SetLocalScale(glm::vec3(POP_SCALE, POP_SCALE, 1.0f));
    _pop = engine::Tweens::Scale(transform(), glm::vec3(1.0f), SETTLE_SECONDS)
               .SetEase(engine::Ease::OutBack)
               .SetUpdate(true);
}

}  // namespace game
