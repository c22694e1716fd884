#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/tween/TweenManager.h"

namespace ui {

// Sizes the tween pools once, before its first frame, so that the first busy screen does not grow
// them mid-game. Wiring: one on any object of the first scene.
class TweenCapacitySetter : public engine::Component {
public:
    int32_t TweenersCapacity = engine::TweenManager::DEFAULT_TWEEN_CAPACITY;
    int32_t SequencesCapacity = engine::TweenManager::DEFAULT_SEQUENCE_CAPACITY;

protected:
    void Start() override;
};

}  // namespace ui
