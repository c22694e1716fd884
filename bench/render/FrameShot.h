#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL_surface.h>

namespace bench {

// With $STARDUEL_BENCH_SHOTS naming a folder, a benchmark leaves there the picture of a fresh
// scene after a fixed number of frames (the measured run's own count varies) as <name>.bmp (or
// .png), so that the pictures of two builds can be compared pixel for pixel. Call it once the
// measured scene is gone.
template <class Scene, class... Args>
void SaveShot(const std::string& name, int frames, const Args&... args) {
    const char* folder = std::getenv("STARDUEL_BENCH_SHOTS");
    if (!folder) return;
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    Scene scene(args...);
    for (int i = 0; i < frames; ++i) scene.Frame();
    if constexpr (requires { scene.Surface(); })
        SDL_SaveBMP(scene.Surface(), (path.string() + ".bmp").c_str());
    else
        scene.Save(path.string() + ".png");
}

}  // namespace bench
