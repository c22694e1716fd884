/*
 * Gives render tests a drawing target in main memory whose pixels can be read back as colours.
 * Draw calls go through the renderer into the surface, and the pixel queries flush that renderer
 * before they read the surface's bytes.
 */
#pragma once
#include <SDL_render.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/platform/SdlDeleter.h"
#include "engine/render/Rect2D.h"

namespace render_test {

// An off-screen XRGB8888 surface with a software renderer over it, cleared to black.
class SoftwareCanvas {
public:
    explicit SoftwareCanvas(int width = 64, int height = 64)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())) {
        Clear();
    }

    SDL_Renderer* Renderer() const { return renderer.get(); }

    void Clear() {
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
    }

    // The coordinates must lie inside the surface, since nothing checks them here. The flush comes
    // first because SDL may still hold queued draw commands that have not reached the surface.
    glm::ivec3 Pixel(int x, int y) const {
        SDL_RenderFlush(renderer.get());
        // The pitch counts bytes, so the row is found through a byte pointer before the cast to
        // 32-bit pixels.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return {r, g, b};
    }

    bool IsBlack(int x, int y) const { return Pixel(x, y) == glm::ivec3(0); }

    // Non-black pixels inside `area` (whole pixels whose centre lies in it) and outside it.
    int LitInside(const engine::Rect2D& area) const { return Count(area, true); }
    int LitOutside(const engine::Rect2D& area) const { return Count(area, false); }

private:
    int Count(const engine::Rect2D& area, bool inside) const {
        int count = 0;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (area.Contains({float(x) + 0.5f, float(y) + 0.5f}) == inside && !IsBlack(x, y)) ++count;
        return count;
    }

    // Declared before the renderer, so it exists when the renderer is made over it and outlives it
    // on destruction.
    engine::SdlPtr<SDL_Surface> surface;
    engine::SdlPtr<SDL_Renderer> renderer;
};

}  // namespace render_test
