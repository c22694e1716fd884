/*
 * Hands each SDL handle to the SDL call that frees it, picked by overload on the pointer type, so
 * one deleter serves all four kinds.
 */
#include "engine/platform/SdlDeleter.h"

#include <SDL_render.h>
#include <SDL_surface.h>
#include <SDL_video.h>

namespace engine {

void SdlDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void SdlDeleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

void SdlDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

void SdlDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

}  // namespace engine
