#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips the drawing of its object's children to its rect, and pointers outside the rect miss
// them: a scroll view's viewport. The clip is the rect's screen bounding box.
class RectMask2D final : public Component {};

}  // namespace engine
