/*
 * Builds sprites around a shared texture, measuring it once at construction so later size reads
 * need no SDL query.
 */
#include "engine/render/Sprite.h"

#include <utility>

namespace engine {

namespace {

// A null texture yields 0 by 0.
glm::ivec2 QuerySize(SDL_Texture* texture) {
    int w = 0;
    int h = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return {w, h};
}

}  // namespace

Sprite::Sprite(std::shared_ptr<SDL_Texture> texture, SpriteBorders borders)
    : _texture(std::move(texture)), _textureSize(QuerySize(_texture.get())), _borders(borders) {
    // Set in the body because _source is declared before _textureSize, so an initialiser would run
    // before the size is known.
    _source = {0, 0, _textureSize.x, _textureSize.y};
}

Sprite::Sprite(std::shared_ptr<SDL_Texture> texture, const SDL_Rect& source, SpriteBorders borders)
    : _texture(std::move(texture)),
      _source(source),
      _textureSize(QuerySize(_texture.get())),
      _borders(borders) {}

std::shared_ptr<SDL_Texture> Sprite::Share(SDL_Texture* texture) {
    if (!texture) return nullptr;
    return std::shared_ptr<SDL_Texture>(texture, SDL_DestroyTexture);
}

// The surface is only read and stays the caller's. Only sprites made here, and their copies, carry
// _pixels; the constructors leave it null.
Sprite Sprite::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface, SpriteBorders borders) {
    if (!renderer || !surface) return {};
    auto texture = Share(SDL_CreateTextureFromSurface(renderer, surface));
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    Sprite sprite(texture, borders);
    sprite._pixels = TexturePixels::Of(renderer, texture.get(), surface);
    return sprite;
}

}  // namespace engine
