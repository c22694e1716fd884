#pragma once
#include <glm/vec2.hpp>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// Where a frame is drawn: a window on screen or an off-screen surface. The renderer draws into
// Renderer() in output pixels, origin top-left; Width() and Height() are that output's size.
// Input positions use the same pixels with the origin bottom-left (see SdlInputBackend).
class RenderTarget {
public:
    virtual ~RenderTarget() = default;

    virtual SDL_Renderer* Renderer() const = 0;
    // The surface a software renderer draws into, for drawing there directly; null for a window.
    virtual SDL_Surface* Pixels() const { return nullptr; }
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The size in the window system's coordinates, in which mouse events arrive. It differs from
    // the pixel size on a high-DPI display.
    virtual glm::ivec2 WindowSize() const = 0;
    // Shows what the frame drew.
    virtual void Present() = 0;
    // Takes the output off the screen for good; an off-screen target has nothing to hide.
    virtual void Hide() {}
};

}  // namespace engine
