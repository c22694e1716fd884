#pragma once
#include <SDL_render.h>
#include <SDL_surface.h>

#include "engine/platform/SdlDeleter.h"
#include "engine/render/Sprite.h"

namespace render_test {

// A solid white sprite of `size` pixels, or one with a distinct red per 9-slice cell (cell i,
// counted row by row from the top-left, has red 20 * (i + 1)).
inline engine::Sprite MakeSprite(SDL_Renderer* renderer, int size, bool cells = false) {
    engine::SdlPtr<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    if (cells) {
        for (int cell = 0; cell < 9; ++cell) {
            const SDL_Rect r{(cell % 3) * size / 3, (cell / 3) * size / 3, size / 3, size / 3};
            SDL_FillRect(surface.get(), &r, SDL_MapRGBA(surface->format, Uint8(20 * (cell + 1)), 0, 0, 255));
        }
    }
    return engine::Sprite::FromSurface(renderer, surface.get());
}

constexpr int CellRed(int cell) {
    return 20 * (cell + 1);
}

}  // namespace render_test
