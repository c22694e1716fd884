#include "game/LifeBarGhost.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiTweens.h"

namespace game {

void LifeBarGhost::Awake() {
    _ghost = gameObject().GetComponent<engine::Image>();
    if (engine::Image* fill = Fill.Get()) _seen = fill->FillAmount();
    if (engine::Image* ghost = _ghost.Get()) ghost->SetFillAmount(_seen);
}

// The HUD hides between matches: the ghost comes back level with the bar.
void LifeBarGhost::OnDisable() {
    _slide.Kill(false);
    if (engine::Image* ghost = _ghost.Get()) ghost->SetFillAmount(_seen);
}

void LifeBarGhost::Update() {
    engine::Image* fill = Fill.Get();
    engine::Image* ghost = _ghost.Get();
    if (!fill || !ghost) return;
    const float life = fill->FillAmount();
    if (life != _seen) Follow(*ghost, life);
    _seen = life;
}

void LifeBarGhost::Follow(engine::Image& ghost, float life) {
    _slide.Kill(false);
    if (life >= ghost.FillAmount()) {
        ghost.SetFillAmount(life);
        return;
    }
    // Held where it is (a hit during a slide holds the slide's point), then down to the bar.
    _slide = engine::UiTweens::FillAmount(ghost, life, SLIDE_SECONDS)
                 .SetDelay(HOLD_SECONDS)
                 .SetEase(engine::Ease::InOutQuad)
                 .SetUpdate(true);
}

}  // namespace game
