#pragma once
#include <memory>

#include <SDL_rect.h>
#include <SDL_render.h>
#include <glm/vec2.hpp>

#include "engine/render/SpriteBorders.h"
#include "engine/render/TexturePixels.h"

namespace engine {

// A region of a texture, optionally 9-sliced. Copies share the texture, which is destroyed with
// its last sprite; a default sprite is empty and draws nothing. SDL frees a renderer's textures
// with it, so every sprite must be gone before its renderer is destroyed.
class Sprite {
public:
    Sprite() = default;
    // The whole texture.
    explicit Sprite(std::shared_ptr<SDL_Texture> texture, SpriteBorders borders = {});
    Sprite(std::shared_ptr<SDL_Texture> texture, const SDL_Rect& source, SpriteBorders borders = {});

    // Uploads a surface as a blended texture; an empty sprite when the upload fails.
    static Sprite FromSurface(SDL_Renderer* renderer, SDL_Surface* surface, SpriteBorders borders = {});
    // Takes ownership of a texture made elsewhere.
    static std::shared_ptr<SDL_Texture> Share(SDL_Texture* texture);

    bool Valid() const { return _texture != nullptr; }
    explicit operator bool() const { return Valid(); }

    SDL_Texture* Texture() const { return _texture.get(); }
    // On a software renderer, the texture's pixels for SurfacePainter; null elsewhere.
    const TexturePixels* Pixels() const { return _pixels.get(); }
    const std::shared_ptr<SDL_Texture>& SharedTexture() const { return _texture; }
    // In texture pixels.
    const SDL_Rect& Source() const { return _source; }
    glm::vec2 Size() const { return {float(_source.w), float(_source.h)}; }
    glm::ivec2 TextureSize() const { return _textureSize; }

    // In source pixels.
    const SpriteBorders& Borders() const { return _borders; }
    void SetBorders(const SpriteBorders& borders) { _borders = borders; }
    bool IsSliced() const { return !_borders.IsZero(); }

private:
    std::shared_ptr<SDL_Texture> _texture;
    std::shared_ptr<const TexturePixels> _pixels;
    SDL_Rect _source{0, 0, 0, 0};
    glm::ivec2 _textureSize{0, 0};
    SpriteBorders _borders;
};

}  // namespace engine
