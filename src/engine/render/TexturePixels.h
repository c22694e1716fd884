#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include <SDL_render.h>

#include "engine/platform/SdlDeleter.h"

namespace engine {

// The pixels of a texture kept on the CPU for SurfacePainter, in the texture's own format, with
// what the painter may know of them in advance: where each row shows and how, so that a copy skips
// what is clear and blends only what is translucent, and whether every pixel that shows is white,
// as in shapes and text tinted at draw time, whose opaque runs are then one colour.
class TexturePixels {
public:
    // Pixels [From, To) of a row that show: all opaque, or some translucent.
    struct Run {
        int From;
        int To;
        bool Opaque;
    };

    // A copy of the surface `texture` was made from; null unless `renderer` is a software one.
    static std::unique_ptr<TexturePixels> Of(SDL_Renderer* renderer, SDL_Texture* texture,
                                             SDL_Surface* source);

    explicit TexturePixels(SdlPtr<SDL_Surface> surface);

    const SDL_Surface& Surface() const { return *_surface; }
    // True when every pixel not fully transparent has red, green and blue at 255.
    bool White() const { return _white; }
    // The runs of row `y`, left to right.
    std::span<const Run> Runs(int y) const;
    // Whether every pixel of a region inside the surface is opaque.
    bool Opaque(const SDL_Rect& region) const;

private:
    void FindRuns();

    SdlPtr<SDL_Surface> _surface;
    bool _white;
    std::vector<Run> _runs;
    std::vector<std::size_t> _rowStarts;  // where each row's runs begin in _runs, and the end
};

}  // namespace engine
