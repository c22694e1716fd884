#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/RenderTarget.h"
#include "engine/platform/SdlDeleter.h"

namespace engine {

struct WindowOptions {
    std::string Title;
    // In window coordinates; a high-DPI display gives more pixels (see Window::Width()).
    int Width = 540;
    int Height = 960;
    bool Resizable = true;
    // The smallest size the player can drag the window to (0: no limit).
    int MinimumWidth = 0;
    int MinimumHeight = 0;
};

// The game's window and its renderer: accelerated when the system has one, software otherwise,
// vertical sync off (the loop paces itself). Owns SDL's video subsystem while it lives.
class Window final : public RenderTarget {
public:
    // Null and a one-line `error` for the player when there is no display or SDL fails; the
    // caller prints it and exits.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    // True when SDL fell back to a driver that shows nothing although none was asked for (with
    // no DISPLAY and no WAYLAND_DISPLAY it silently picks "offscreen"). `requested` is the
    // SDL_VIDEODRIVER setting, null when unset.
    static bool IsSilentHeadlessDriver(std::string_view driver, const char* requested);

    // Only Create() can make the key.
    struct Key {
    private:
        friend class Window;
        Key() = default;
    };
    explicit Window(Key) {}
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Renderer* Renderer() const override { return _renderer.get(); }
    // Drawable pixels.
    int Width() const override { return DrawableSize().x; }
    int Height() const override { return DrawableSize().y; }
    glm::ivec2 WindowSize() const override;
    void Present() override;
    void Hide() override;

    glm::ivec2 DrawableSize() const;
    SDL_Window* Handle() const { return _window.get(); }
    bool IsAccelerated() const { return _accelerated; }
    std::string_view RendererName() const { return _rendererName; }

private:
    // Quits the video subsystem when the window goes, after the window and renderer (declared
    // first, destroyed last).
    struct VideoSubsystem {
        ~VideoSubsystem();
    };

    bool CreateRenderer(std::string& error);

    VideoSubsystem _video;
    SdlPtr<SDL_Window> _window;
    SdlPtr<SDL_Renderer> _renderer;
    std::string _rendererName;
    bool _accelerated = false;
};

}  // namespace engine
