#pragma once
#include <optional>

#include <SDL_render.h>
#include <SDL_surface.h>

#include "engine/render/TexturePixels.h"

namespace engine {

// Draws straight into the surface under an SDL software renderer with the arithmetic of SDL's own
// software paths, so every pixel's colour is the same bit for bit (the X byte, which no picture
// shows, is not kept), but without their per-call cost: no temporary surface per blended
// triangle, no 64-bit division per pixel, no cache-bypassing stores for fills, no per-pixel work
// where a source pixel is clear or opaque. Each call stands for the
// SDL call it names, with the renderer's current clip rectangle; what it cannot match exactly it
// declines (returns false) and the caller lets SDL draw instead.
//
// A painter works while its renderer draws 1:1 into an XRGB8888 surface (no viewport offset, no
// scale, no target texture); Usable() checks it, and a default painter is never usable.
class SurfacePainter {
public:
    SurfacePainter() = default;
    SurfacePainter(SDL_Renderer* renderer, SDL_Surface* target);

    bool Usable() const;

    // Pixels that a later draw sets whatever lies under them: until changed, fills and copies
    // leave them alone (triangles and what is left to SDL do not look). Empty for none.
    void SetCovered(const SDL_Rect& covered) { _covered = covered; }
    // The pixels FillRect(rect, ...) draws, in the current clip.
    SDL_Rect FilledArea(const SDL_FRect& rect) const;
    // The pixels Copy(...) with no alpha modulation sets whatever lies under them: all it draws
    // when every source pixel it reads is opaque, else none.
    SDL_Rect CopyCoverage(SDL_Texture* texture, const TexturePixels& pixels, const SDL_Rect& source,
                          const SDL_FRect& destination) const;

    // SDL_RenderClear.
    void Clear(SDL_Color color);
    // SDL_RenderFillRectF in the blend mode NONE or BLEND.
    void FillRect(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend);
    // SDL_RenderCopyF of a blended texture whose pixels (ARGB8888 or ABGR8888) are `pixels`, with
    // the texture's colour and alpha modulation. Declines scaled copies cut by the clip.
    bool Copy(SDL_Texture* texture, const TexturePixels& pixels, const SDL_Rect& source,
              const SDL_FRect& destination);
    // SDL_RenderGeometry of one untextured triangle in the blend mode NONE or BLEND.
    void FillTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, SDL_BlendMode blend);
    // SDL_RenderGeometry of the triangles (0, 1, 2) and (0, 2, 3) of a quad, which SDL fills or
    // copies as a rectangle when it is an upright one of one colour. Untextured triangles go in the
    // blend mode NONE or BLEND; textured ones are declined unless they make such a rectangle.
    bool FillQuad(const SDL_Vertex corners[4], SDL_BlendMode blend, SDL_Texture* texture = nullptr,
                  const TexturePixels* pixels = nullptr);

private:
    // A copy's source and destination once SDL has cut them to the texture, the viewport and the
    // clip; the destination is empty when nothing shows.
    struct CopyPlan {
        SDL_Rect Source;
        SDL_Rect Destination;
        bool Scaled;
    };

    SDL_Rect ClipRect() const;
    // Nothing when the copy is declined.
    std::optional<CopyPlan> PlanCopy(SDL_Texture* texture, const TexturePixels& pixels,
                                     const SDL_Rect& source, const SDL_FRect& destination) const;
    void FillArea(const SDL_Rect& area, SDL_Color color, SDL_BlendMode blend);
    void FillRows(const SDL_Rect& area, SDL_Color color, SDL_BlendMode blend);
    template <bool SKIPS_COVERED, class Blend, class Columns, class Rows>
    void CopyRuns(const TexturePixels& pixels, const SDL_Rect& source, const SDL_Rect& destination,
                  const Columns& columns, const Rows& rows, const Blend& blend);

    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _target = nullptr;
    SDL_Rect _covered{0, 0, 0, 0};
};

}  // namespace engine
