#pragma once
#include <memory>

#include <SDL_render.h>
#include <SDL_surface.h>
#include <SDL_video.h>

namespace engine {

// Lets std::unique_ptr own SDL objects: SdlPtr<SDL_Window> window(SDL_CreateWindow(...)).
struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

template <typename T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

}  // namespace engine
