#pragma once
#include "engine/render/Sprite.h"

namespace engine {

class Render2D;

// Draws every enabled root canvas with Render2D, lowest sort order first, after the world: images
// and labels in hierarchy order, children of a RectMask2D clipped to its rect, canvas group
// alphas applied. Call Draw() from the render hook once the world is drawn.
class UiRenderer {
public:
    explicit UiRenderer(Render2D& renderer);

    void Draw();

private:
    Render2D& _renderer;
    Sprite _white;
};

}  // namespace engine
