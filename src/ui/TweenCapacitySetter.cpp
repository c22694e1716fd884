/*
 * Hands the two configured capacities to the current tween manager.
 */
#include "ui/TweenCapacitySetter.h"

namespace ui {

void TweenCapacitySetter::Start() {
    engine::TweenManager::Current().SetCapacity(TweenersCapacity, SequencesCapacity);
}

}  // namespace ui
