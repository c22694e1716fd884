#pragma once
#include <SDL_render.h>

namespace engine {

// Fills untextured triangles into an XRGB8888 surface as SDL's software renderer does
// (SDL_SW_FillTriangle), bit for bit: vertices cut to whole pixels, the top-left fill rule, each
// colour channel interpolated with SDL's integer division, and for blending SDL's lay-over of an
// ARGB8888 copy of the triangle. Each row is a span found exactly rather than a box of pixels
// tested one by one, and the interpolation steps without dividing.
class TriangleRasterizer {
public:
    // Nothing outside `clip` (already within the surface) is touched.
    TriangleRasterizer(SDL_Surface& target, const SDL_Rect& clip) : _target(target), _clip(clip) {}

    // In the blend mode NONE or BLEND.
    void Fill(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, SDL_BlendMode blend);

private:
    SDL_Surface& _target;
    SDL_Rect _clip;
};

}  // namespace engine
