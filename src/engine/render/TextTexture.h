#pragma once
#include <memory>

#include "engine/render/TexturePixels.h"

struct SDL_Texture;

namespace engine {

// A line of text rendered white on transparent; tinted by colour and alpha at draw time.
struct TextTexture {
    SDL_Texture* Texture = nullptr;         // owned by the TextCache
    std::unique_ptr<TexturePixels> Pixels;  // the same, on software renderers, for SurfacePainter
    int Width = 0;
    int Height = 0;
};

}  // namespace engine
