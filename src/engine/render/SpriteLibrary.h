#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteBorders.h"

struct SDL_Renderer;

namespace engine {

class VectorImage;

// Sprites for one renderer by name, loaded once and cached: PNG files, and vector images (JSON,
// see VectorImage.h) rasterised once at their own size or at a requested pixel size.
//
// A name is a path under the root with '/' separators: "Icons/coin.png", "Icons/star.json", or
// without an extension "Icons/coin" (the PNG if there is one, else the JSON). A missing or broken
// file is one error line and an empty sprite, remembered so it is not retried.
class SpriteLibrary {
public:
    SpriteLibrary(SDL_Renderer* renderer, std::filesystem::path root);

    // The file `name` stands for under `root`, as Get finds it; empty when there is none. For
    // content checks that have no library (no renderer).
    static std::filesystem::path FindFile(const std::filesystem::path& root, std::string_view name);

    SDL_Renderer* Renderer() const { return _renderer; }
    const std::filesystem::path& Root() const { return _root; }

    const Sprite& Get(std::string_view name);
    // A vector image rasterised to `pixelSize` (a PNG is returned as it is).
    const Sprite& Get(std::string_view name, glm::ivec2 pixelSize);
    // Rasterises an image built in code once under `name`; later calls return the cached sprite.
    const Sprite& FromVector(std::string_view name, const VectorImage& image, glm::ivec2 pixelSize,
                             SpriteBorders borders = {});
    // Registers a sprite made elsewhere, replacing any of the same name.
    const Sprite& Add(std::string_view name, Sprite sprite);
    bool Contains(std::string_view name) const;

    // A white anti-aliased rounded rectangle sliced at its corners, for panels and buttons tinted
    // at draw time: one texture per radius.
    const Sprite& RoundedRect(int radius);
    // A white anti-aliased disc, e.g. for round particles and dots.
    const Sprite& Circle(int radius);

private:
    static std::string CacheKey(std::string_view name, glm::ivec2 pixelSize);
    Sprite LoadFile(const std::string& name, glm::ivec2 pixelSize);
    Sprite LoadPng(const std::filesystem::path& path);
    Sprite LoadVector(const std::filesystem::path& path, glm::ivec2 pixelSize);

    SDL_Renderer* _renderer;
    std::filesystem::path _root;
    std::map<std::string, Sprite, std::less<>> _sprites;
    std::map<int, Sprite> _roundedRects;  // by radius; looked up every frame, so no string keys
    std::map<int, Sprite> _circles;
    Sprite _empty;
};

}  // namespace engine
