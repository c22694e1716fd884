#include "game/PopupContentPop.h"

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game {

void PopupContentPop::Awake() {
    _popup = gameObject().GetComponent<Popup>();
    if (const Popup* popup = _popup.Get()) _wasOpen = popup->IsOpen();
}

void PopupContentPop::OnDisable() {
    _pop.Kill(true);
}

void PopupContentPop::LateUpdate() {
    const Popup* popup = _popup.Get();
    if (!popup) return;
    const bool open = popup->IsOpen();
    if (open && !_wasOpen)
        if (engine::RectTransform* content = Content.Get()) Pop(*content);
    _wasOpen = open;
}

void PopupContentPop::Pop(engine::RectTransform& content) {
    _pop.Kill(false);
    content.transform().SetLocalScale(glm::vec3(START_SCALE, START_SCALE, 1.0f));
    _pop = engine::Tweens::Scale(content.transform(), glm::vec3(1.0f), SECONDS)
               .SetEase(engine::Ease::OutBack)
               .SetUpdate(true);
}

}  // namespace game
