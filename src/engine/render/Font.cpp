/*
 * Wraps an SDL_ttf font handle that the object owns from a successful Open until its destructor
 * closes it. Line height is read once at construction, while widths are measured on demand.
 */
#include "engine/render/Font.h"

#include <utility>

#include <SDL_ttf.h>

#include "engine/log/Log.h"

namespace engine {

std::unique_ptr<Font> Font::Open(const std::filesystem::path& path, int pixelSize) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        Log::Error(std::string("cannot open font: ") + TTF_GetError(), path.string());
        return nullptr;
    }
    return std::make_unique<Font>(Token{}, font, path, pixelSize);
}

Font::Font(Token, TTF_Font* font, std::filesystem::path path, int pixelSize)
    : _font(font),
      _path(std::move(path)),
      _pixelSize(pixelSize),
      _lineHeight(float(TTF_FontLineSkip(font))) {}

Font::~Font() {
    TTF_CloseFont(_font);
}

float Font::Measure(std::string_view text) const {
    if (text.empty()) return 0.0f;
    // Assigning into the kept buffer lets repeated measurements reuse its capacity. A failed
    // measurement reports zero width.
    _scratch.assign(text);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(_font, _scratch.c_str(), &w, &h) != 0) return 0.0f;
    return float(w);
}

}  // namespace engine
