#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

// The "damage ghost" of a life bar: a second fill, drawn behind the bar's own, that keeps the life
// a hit took away on screen for a moment and then slides down to the life left, so each hit reads
// as a chunk. A rise (the bar refilled for a new match) shows at once. Wiring: on a filled image
// under the bar's fill, with Fill set to that fill.
class LifeBarGhost final : public engine::Component {
public:
    static constexpr float HOLD_SECONDS = 0.35f;
    static constexpr float SLIDE_SECONDS = 0.3f;

    engine::Handle<engine::Image> Fill;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void Follow(engine::Image& ghost, float life);

    engine::Handle<engine::Image> _ghost;
    float _seen = 1.0f;  // the fill's amount at the last frame
    engine::Tween _slide;
};

}  // namespace game
