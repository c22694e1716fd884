/*
 * Gives each SDL object type its own deleter overload, chosen by pointer type; forward
 * declarations keep SDL's own headers out of the files including this one.
 */
#pragma once
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// Lets std::unique_ptr own SDL objects: SdlPtr<SDL_Window> window(SDL_CreateWindow(...)).
struct SdlDeleter {
    void operator()(SDL_Window* window) const;
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_Surface* surface) const;
    void operator()(SDL_Texture* texture) const;
};

template <typename T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

}  // namespace engine
