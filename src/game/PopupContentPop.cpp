/*
 * Restarts a scale tween on the card each time the popup on the same object raises OnOpened, and
 * listens only while enabled.
 */
#include "game/PopupContentPop.h"

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game {

void PopupContentPop::OnEnable() {
    _popup = gameObject().GetComponent<Popup>();
    if (Popup* popup = _popup.Get()) popup->OnOpened.Subscribe<&PopupContentPop::Pop>(this);
}

void PopupContentPop::OnDisable() {
    if (Popup* popup = _popup.Get()) popup->OnOpened.Unsubscribe<&PopupContentPop::Pop>(this);
    _pop.Kill(true);
}

void PopupContentPop::Pop() {
    engine::RectTransform* content = Content.Get();
    if (!content) return;
    // The running tween goes first, or it would keep writing the scale that is reset here. Only x
    // and y shrink; z stays at 1.
    _pop.Kill(false);
    content->transform().SetLocalScale(glm::vec3(START_SCALE, START_SCALE, 1.0f));
    _pop = engine::Tweens::Scale(content->transform(), glm::vec3(1.0f), SECONDS)
               .SetEase(engine::Ease::OutBack)
               .SetUpdate(true);
}

}  // namespace game
