#pragma once

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// A line of text rendered white on transparent; tinted by colour and alpha at draw time.
struct TextTexture {
    SDL_Texture* Texture = nullptr;  // owned by the TextCache
    SDL_Surface* Pixels = nullptr;   // the same, on software renderers, for SurfacePainter
    int Width = 0;
    int Height = 0;
};

}  // namespace engine
