/*
 * Converts a surface to its texture's pixel format and scans the copy once, so that later queries
 * read tables instead of pixels. Of makes the copy and hands it to the constructor, which sets the
 * white flag and, for the two formats with an alpha byte on top, has FindRuns fill _runs and
 * _rowStarts. Runs and Opaque then only look those tables up, so they hold as long as the surface
 * is not changed.
 */
#include "engine/render/TexturePixels.h"

#include <algorithm>

#include "engine/render/SdlPixels.h"

namespace engine {

namespace {

bool AllWhite(const SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        const Uint32* row = SdlPixels::Row(surface, y);
        for (int x = 0; x < surface.w; ++x)
            if (row[x] >> 24 != 0 && (row[x] & 0x00FFFFFF) != 0x00FFFFFF) return false;
    }
    return true;
}

// The scans read alpha as the top eight bits of a pixel, which holds for these two formats alone.
// They differ only in where red and blue sit, which makes no difference to a test for white.
bool HasAlpha(const SDL_Surface& surface) {
    const Uint32 format = surface.format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888;
}

// Calls `visit(from, to, opaque)` for each run of a row, left to right. A translucent run takes in
// whatever is neither clear nor opaque.
template <class Visit>
void ForEachRun(const Uint32* row, int width, const Visit& visit) {
    // Alphas 0, 255, 255, 128, 0 give the runs (1, 3, opaque) and (3, 4, translucent).
    for (int x = 0; x < width;) {
        const Uint32 alpha = row[x] >> 24;
        if (alpha == 0) {
            ++x;
            continue;
        }
        const bool opaque = alpha == SdlPixels::OPAQUE;
        const int from = x;
        while (x < width && row[x] >> 24 != 0 && (row[x] >> 24 == SdlPixels::OPAQUE) == opaque) ++x;
        visit(from, x, opaque);
    }
}

}  // namespace

std::unique_ptr<TexturePixels> TexturePixels::Of(SDL_Renderer* renderer, SDL_Texture* texture,
                                                 SDL_Surface* source) {
    SDL_RendererInfo info{};
    Uint32 format = 0;
    if (!renderer || !texture || !source || SDL_GetRendererInfo(renderer, &info) != 0 ||
        !(info.flags & SDL_RENDERER_SOFTWARE) ||
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0)
        return nullptr;
    SdlPtr<SDL_Surface> copy(SDL_ConvertSurfaceFormat(source, format, 0));
    if (!copy) return nullptr;
    return std::make_unique<TexturePixels>(std::move(copy));
}

TexturePixels::TexturePixels(SdlPtr<SDL_Surface> surface) : _surface(std::move(surface)) {
    _white = HasAlpha(*_surface) && AllWhite(*_surface);
    if (HasAlpha(*_surface)) FindRuns();
}

// Needs the row table, so the surface must have one of the HasAlpha formats and y must be a row of
// it.
std::span<const TexturePixels::Run> TexturePixels::Runs(int y) const {
    const auto row = std::size_t(y);
    return {_runs.data() + _rowStarts[row], _runs.data() + _rowStarts[row + 1]};
}

bool TexturePixels::Opaque(const SDL_Rect& region) const {
    if (_rowStarts.empty()) return false;
    // One run has to span the region's full width: neighbouring opaque pixels always share a run,
    // so two runs can never cover it together.
    const auto covers = [&](const Run& run) {
        return run.Opaque && run.From <= region.x && run.To >= region.x + region.w;
    };
    for (int y = region.y; y < region.y + region.h; ++y) {
        const std::span<const Run> runs = Runs(y);
        if (std::none_of(runs.begin(), runs.end(), covers)) return false;
    }
    return true;
}

// Counted first, so that a new text line's runs take one allocation however many they are.
void TexturePixels::FindRuns() {
    std::size_t count = 0;
    for (int y = 0; y < _surface->h; ++y)
        ForEachRun(SdlPixels::Row(*_surface, y), _surface->w, [&](int, int, bool) { ++count; });
    _runs.reserve(count);
    _rowStarts.reserve(std::size_t(_surface->h) + 1);
    for (int y = 0; y < _surface->h; ++y) {
        _rowStarts.push_back(_runs.size());
        ForEachRun(SdlPixels::Row(*_surface, y), _surface->w, [&](int from, int to, bool opaque) {
            _runs.push_back({from, to, opaque});
        });
    }
    // This closing entry gives the last row its end. Rows with 2, 0 and 1 runs store 0, 2, 2, 3.
    _rowStarts.push_back(_runs.size());
}

}  // namespace engine
