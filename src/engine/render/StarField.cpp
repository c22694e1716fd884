/*
 * Draws a gradient with drifting stars over the whole output, along one of two paths. Draw() asks
 * a SurfacePainter whether it can write straight into the given surface; if so the gradient goes
 * there as bands and the stars as quads, otherwise the gradient comes from a cached texture and
 * the stars go to SDL as geometry. Both paths take row colours from RowColor() and star quads from
 * PlaceStars(), which refills the shared vertex and index buffers for the frame.
 */
#include "engine/render/StarField.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/platform/SdlDeleter.h"
#include "engine/random/Random.h"

namespace engine {

namespace {

SDL_Color ToSdl(const glm::vec4& c) {
    auto byte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

StarField::StarField(const Options& options) : _options(options) {
    Random random(options.Seed);
    const std::size_t count = std::size_t(std::max(0, options.Stars));
    _stars.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Braces evaluate left to right, so each star takes its random numbers in a fixed order;
        // reordering them changes the sky a seed gives.
        _stars.push_back({{random.Value(), random.Value()},
                          random.Range(options.StarSize.x, options.StarSize.y),
                          random.Value(),
                          random.Range(0.0f, glm::two_pi<float>())});
    }
    _vertices.reserve(count * 4 + 4);
    _indices.reserve(count * 6 + 6);
}

StarField::~StarField() {
    if (_background) SDL_DestroyTexture(_background);
}

SDL_Color StarField::RowColor(int y, int height) const {
    // The last row reaches exactly 1, and a single row takes the top colour instead of dividing by
    // zero.
    const float t = height > 1 ? float(y) / float(height - 1) : 0.0f;
    return ToSdl(glm::mix(_options.TopColor, _options.BottomColor, t));
}

SDL_Texture* StarField::Background(SDL_Renderer* renderer, int width, int height) {
    if (_background && _backgroundOwner == renderer && _backgroundSize == glm::ivec2(width, height))
        return _background;
    if (_background) SDL_DestroyTexture(_background);
    _backgroundOwner = renderer;
    _backgroundSize = {width, height};
    SdlPtr<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888));
    // The old texture is already destroyed, so the pointer must be cleared; the next call then
    // tries again.
    if (!surface) return _background = nullptr;
    for (int y = 0; y < height; ++y) {
        const SDL_Color c = RowColor(y, height);
        const SDL_Rect row{0, y, width, 1};
        SDL_FillRect(surface.get(), &row, SDL_MapRGB(surface->format, c.r, c.g, c.b));
    }
    _background = SDL_CreateTextureFromSurface(renderer, surface.get());
    if (_background) SDL_SetTextureBlendMode(_background, SDL_BLENDMODE_NONE);
    return _background;
}

void StarField::PaintBackground(SurfacePainter& painter, int width, int height) {
    // Row colours depend on the height alone and the options stay fixed, so a change of width
    // keeps the bands.
    if (_bandsHeight != height) {
        _bandsHeight = height;
        _bands.clear();
        for (int y = 0; y < height; ++y) {
            const SDL_Color c = RowColor(y, height);
            if (!_bands.empty() && std::memcmp(&_bands.back().Color, &c, sizeof c) == 0)
                ++_bands.back().Rows;
            else
                _bands.push_back({y, 1, c});
        }
    }
    for (const Band& band : _bands)
        painter.FillRect({0.0f, float(band.Top), float(width), float(band.Rows)}, band.Color,
                         SDL_BLENDMODE_NONE);
}

void StarField::PlaceStars(glm::vec2 size, float time) {
    _vertices.clear();
    _indices.clear();
    for (const Star& star : _stars) {
        // The nearest stars move three times as fast as the farthest (1.5 against 0.5). With the
        // default drift, a star at 0.9 with depth 0.5 is at 1.1 after 20 seconds and wraps to 0.1.
        const float y =
            std::fmod(star.Position.y + time * _options.DriftPerSecond * (0.5f + star.Depth), 1.0f);
        const float pulse = 1.0f - _options.Twinkle * 0.5f * (1.0f + std::sin(time * 2.0f + star.Phase));
        glm::vec4 color = _options.StarColor;
        color.a *= pulse * (0.4f + 0.6f * star.Depth);
        const SDL_Color c = ToSdl(color);
        const float x0 = star.Position.x * size.x;
        const float y0 = y * size.y;
        const float s = star.Size;
        const int first = int(_vertices.size());
        _vertices.push_back({{x0, y0}, c, {0.0f, 0.0f}});
        _vertices.push_back({{x0 + s, y0}, c, {0.0f, 0.0f}});
        _vertices.push_back({{x0 + s, y0 + s}, c, {0.0f, 0.0f}});
        _vertices.push_back({{x0, y0 + s}, c, {0.0f, 0.0f}});
        for (int k : {0, 1, 2, 0, 2, 3}) _indices.push_back(first + k);
    }
}

void StarField::Draw(SDL_Renderer* renderer, float time, SDL_Surface* pixels) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    if (width <= 0 || height <= 0) return;
    SurfacePainter painter(renderer, pixels);
    const bool painted = painter.Usable();
    if (painted)
        PaintBackground(painter, width, height);
    else if (SDL_Texture* background = Background(renderer, width, height))
        SDL_RenderCopy(renderer, background, nullptr, nullptr);

    PlaceStars(glm::vec2(float(width), float(height)), time);
    if (_indices.empty()) return;
    // Geometry without a texture blends by the renderer's draw mode; the painter takes its mode as
    // an argument.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (painted) {
        // Four vertices per star, in the order FillQuad() splits them; it never declines an
        // untextured quad, so its result needs no check.
        for (std::size_t i = 0; i < _vertices.size(); i += 4)
            painter.FillQuad(&_vertices[i], SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_RenderGeometry(renderer, nullptr, _vertices.data(), int(_vertices.size()), _indices.data(),
                       int(_indices.size()));
}

}  // namespace engine
