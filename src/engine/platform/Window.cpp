/*
 * Brings up SDL video, a window and a renderer as one object, or gives the caller a one-line
 * reason why it could not. Create() goes in a fixed order: video subsystem, driver check, window,
 * renderer, with each step relying on the one before. The half-built Window already owns what
 * exists, so an early return releases it. Sizes are asked of SDL on each call rather than stored,
 * so they follow a resize.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::string NoDisplay(std::string_view detail) {
    return "No display available (SDL: " + std::string(detail) + ")";
}

// Reads SDL's last error, so call it straight after the failing SDL call, before another one can
// replace the message.
std::string Failed(std::string_view what) {
    return "Could not create the " + std::string(what) + " (SDL: " + SDL_GetError() + ")";
}

// Why SDL ended up on a driver that shows nothing.
std::string SilentFallbackReason(std::string_view driver) {
    const std::string fallback = "; SDL fell back to the '" + std::string(driver) + "' video driver";
    // An empty variable counts as unset. With only DISPLAY set, to ':0', the reason starts "cannot
    // reach DISPLAY ':0'".
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        if (const char* value = SDL_getenv(variable); value && *value) {
            return "cannot reach " + std::string(variable) + " '" + value + "'" + fallback;
        }
    }
    return "neither DISPLAY nor WAYLAND_DISPLAY is set" + fallback;
}

Uint32 WindowFlags(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    return flags;
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
    // A failed start returns before a Window exists, so its destructor never quits a subsystem
    // that did not start.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = NoDisplay(SDL_GetError());
        return nullptr;
    }
    // From here the window's destructor gives the subsystem back on every path.
    auto window = std::make_unique<Window>(Key());
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    if (IsSilentHeadlessDriver(driver, SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
        error = NoDisplay(SilentFallbackReason(driver));
        return nullptr;
    }
    window->_window.reset(SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, options.Width, options.Height,
                                           WindowFlags(options)));
    if (!window->_window) {
        error = Failed("window");
        return nullptr;
    }
    if (options.MinimumWidth > 0 || options.MinimumHeight > 0)
        SDL_SetWindowMinimumSize(window->_window.get(), options.MinimumWidth, options.MinimumHeight);
    if (!window->CreateRenderer(error)) return nullptr;
    Log::Info("Window " + std::to_string(window->Width()) + "x" + std::to_string(window->Height()) + " on '" +
              driver + "', renderer '" + window->_rendererName + "'");
    return window;
}

// Driver "dummy" with no request gives true and stops Create(); the same driver with "dummy"
// requested gives false, so a deliberate headless run goes on.
bool Window::IsSilentHeadlessDriver(std::string_view driver, const char* requested) {
    const bool headless = driver == "offscreen" || driver == "dummy";
    return headless && (requested == nullptr || *requested == '\0');
}

Window::~Window() = default;

Window::VideoSubsystem::~VideoSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::CreateRenderer(std::string& error) {
    // Vsync off: the loop paces itself, to the same rate on every display.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // The vsync hint is read at creation, so it must be set before this. Index -1 takes the first
    // driver that supports the flags.
    _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!_renderer) _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!_renderer) {
        error = Failed("renderer");
        return false;
    }
    // Zeroed so that a failed query reads as no name and not accelerated.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer.get(), &info);
    _rendererName = info.name ? info.name : "";
    _accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    // Untextured geometry would otherwise ignore alpha.
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
    return true;
}

glm::ivec2 Window::WindowSize() const {
    glm::ivec2 size(0);
    SDL_GetWindowSize(_window.get(), &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size(0);
    SDL_GetRendererOutputSize(_renderer.get(), &size.x, &size.y);
    return size;
}

// SDL leaves the back buffer undefined afterwards, so the next frame must be drawn in full.
void Window::Present() {
    SDL_RenderPresent(_renderer.get());
}

void Window::Hide() {
    SDL_HideWindow(_window.get());
}

}  // namespace engine
