/*
 * Renders without a window, through SDL's software renderer into a surface in memory. Draws may
 * wait in the renderer's queue, so presenting means flushing them into the surface, where
 * ReadPixel and SavePng find the finished frame. Screenshots are written to a staged file and
 * committed only once the PNG is complete.
 */
#include "engine/platform/HeadlessTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log/Log.h"
#include "engine/platform/StagedFile.h"

namespace engine {

std::unique_ptr<HeadlessTarget> HeadlessTarget::Create(int width, int height, std::string& error) {
    auto target = std::make_unique<HeadlessTarget>(Key());
    // XRGB: a PNG of it comes out opaque even where the frame blended translucent colours.
    target->_surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888));
    if (!target->_surface) {
        error = std::string("Could not create a ") + std::to_string(width) + "x" + std::to_string(height) +
                " off-screen surface (SDL: " + SDL_GetError() + ")";
        return nullptr;
    }
    target->_renderer.reset(SDL_CreateSoftwareRenderer(target->_surface.get()));
    if (!target->_renderer) {
        error = std::string("Could not create the software renderer (SDL: ") + SDL_GetError() + ")";
        return nullptr;
    }
    // Untextured geometry would otherwise ignore alpha.
    SDL_SetRenderDrawBlendMode(target->_renderer.get(), SDL_BLENDMODE_BLEND);
    return target;
}

void HeadlessTarget::Present() {
    SDL_RenderFlush(_renderer.get());
}

std::optional<SDL_Color> HeadlessTarget::ReadPixel(int x, int y) const {
    // Outside the surface there is no colour to give, so the caller gets an empty result.
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return std::nullopt;
    const SDL_Rect pixel{x, y, 1, 1};
    Uint32 value = 0;
    // Reading through the renderer flushes its queued draws first.
    if (SDL_RenderReadPixels(_renderer.get(), &pixel, SDL_PIXELFORMAT_ARGB8888, &value, sizeof(value)) != 0) {
        return std::nullopt;
    }
    SDL_Color color{};
    // Unpacks ARGB from the top byte down: 0xFF204060 gives red 0x20, green 0x40, blue 0x60 and
    // alpha 0xFF.
    color.r = static_cast<Uint8>(value >> 16);
    color.g = static_cast<Uint8>(value >> 8);
    color.b = static_cast<Uint8>(value);
    color.a = static_cast<Uint8>(value >> 24);
    return color;
}

bool HeadlessTarget::SavePng(const std::filesystem::path& path) {
    std::string error;
    const std::unique_ptr<StagedFile> file = StagedFile::Create(path, error);
    if (file) return SavePng(*file);
    Log::Error("Could not save the screenshot: " + error, path.string());
    return false;
}

bool HeadlessTarget::SavePng(StagedFile& file) {
    // The PNG is read from the surface directly, so queued draws must land there first.
    Present();
    std::string error;
    // SDL_FALSE leaves the stream to the staged file: the save closes the SDL wrapper, and Commit
    // still needs the file behind it.
    SDL_RWops* out = SDL_RWFromFP(file.Stream(), SDL_FALSE);
    if (!out || IMG_SavePNG_RW(_surface.get(), out, 1) != 0)
        error = std::string("SDL: ") + SDL_GetError();
    else if (file.Commit(error))
        return true;
    Log::Error("Could not save the screenshot (" + error + ")", file.Target().string());
    return false;
}

}  // namespace engine
