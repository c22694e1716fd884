#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL_rect.h>

#include "engine/render/Rect2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiAffine.h"

namespace engine {

class Graphic;
class Render2D;
struct UiDrawContext;

// Draws every enabled root canvas with Render2D, lowest sort order first, after the world: images
// and labels in hierarchy order, children of a RectMask2D clipped to its rect, canvas group
// alphas applied. Call Draw() from the render hook once the world is drawn.
//
// A first walk lists what to draw and finds the large opaque images (full-screen panels and
// pictures); whatever is drawn before one of them leaves its pixels alone. Drawing must not change
// the hierarchy.
class UiRenderer {
public:
    explicit UiRenderer(Render2D& renderer);

    void Draw();

private:
    struct Step {
        enum class Kind : std::uint8_t { Draw, PushClip, PopClip };
        Kind What;
        Graphic* Drawn;  // for Draw
        UiAffine World;
        float Alpha;
        float ScaleFactor;
        Rect2D Clip;  // for PushClip
    };
    // The largest opaque area drawn at a step or after it.
    struct Occluder {
        std::size_t At;
        SDL_Rect Hides;
    };

    class Recorder;

    void Record(UiDrawContext& context);
    void Replay(UiDrawContext& context);

    Render2D& _renderer;
    Sprite _white;
    std::vector<Step> _steps;
    std::vector<Occluder> _occluders;
};

}  // namespace engine
