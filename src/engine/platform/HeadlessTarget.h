#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <SDL_pixels.h>
#include <SDL_surface.h>

#include "engine/platform/RenderTarget.h"
#include "engine/platform/SdlDeleter.h"

namespace engine {

class StagedFile;

// An off-screen frame: a software renderer drawing into an opaque XRGB8888 surface. Needs no
// window and no video subsystem, so it runs on machines without a display (screenshots, tests).
class HeadlessTarget final : public RenderTarget {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    // Null and `error` set when SDL cannot make the surface or the renderer.
    static std::unique_ptr<HeadlessTarget> Create(int width, int height, std::string& error);

    struct Key {
    private:
        friend class HeadlessTarget;
        Key() = default;
    };
    explicit HeadlessTarget(Key) {}

    SDL_Renderer* Renderer() const override { return _renderer.get(); }
    SDL_Surface* Pixels() const override { return _surface.get(); }
    int Width() const override { return _surface->w; }
    int Height() const override { return _surface->h; }
    glm::ivec2 WindowSize() const override { return {Width(), Height()}; }
    // Flushes the drawing into the surface.
    void Present() override;

    // Empty outside the surface. Reads what was drawn so far, flushed or not.
    std::optional<SDL_Color> ReadPixel(int x, int y) const;
    // Writes the surface as an opaque PNG; logs an error and returns false when it cannot. The
    // file appears whole or not at all (see StagedFile).
    bool SavePng(const std::filesystem::path& path);
    // The same into a file set up beforehand, so a path that cannot be written fails before the
    // frames are drawn.
    bool SavePng(StagedFile& file);

private:
    // Declared first so the renderer, which draws into it, goes before it.
    SdlPtr<SDL_Surface> _surface;
    SdlPtr<SDL_Renderer> _renderer;
};

}  // namespace engine
