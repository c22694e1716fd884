/*
 * Turns sprite names and shape radii into textures on one renderer, making each at its first
 * request and answering later ones from a map. A lookup by name builds a key, and on a miss
 * resolves the file under the root and decodes a PNG or rasterises a vector image; both end in
 * Sprite::FromSurface. Generated shapes skip the files and live in maps of their own, keyed by
 * radius. References handed out point into std::map nodes, so later insertions leave them valid.
 */
#include "engine/render/SpriteLibrary.h"

#include <SDL_image.h>

#include "engine/log/Log.h"
#include "engine/render/VectorImage.h"

namespace engine {

namespace {

// Anti-aliasing needs a few pixels of shape; tiny radii are not worth a texture each.
constexpr int MIN_SHAPE_RADIUS = 1;
// Stands for the image's own size. Both components must be zero to match: {0, 32} counts as a
// requested size.
constexpr glm::ivec2 NATURAL_SIZE{0, 0};

// The strict comparison means a name that is nothing but ".png" has no extension. Case matters
// too, so "coin.PNG" does not match.
bool HasExtension(std::string_view name, std::string_view extension) {
    return name.size() > extension.size() && name.substr(name.size() - extension.size()) == extension;
}

// The error_code overload keeps a filesystem failure from throwing; such a path simply counts as
// no file.
bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::filesystem::path SpriteLibrary::FindFile(const std::filesystem::path& root, std::string_view name) {
    const std::filesystem::path base = root / name;
    if (HasExtension(name, ".png") || HasExtension(name, ".json"))
        return IsFile(base) ? base : std::filesystem::path();
    for (const char* extension : {".png", ".json"}) {
        std::filesystem::path file = base;
        // Appends instead of replacing an extension, so a dotted name keeps its dots: "coin.v2" is
        // tried as "coin.v2.png", then "coin.v2.json".
        file += extension;
        if (IsFile(file)) return file;
    }
    return {};
}

SpriteLibrary::SpriteLibrary(SDL_Renderer* renderer, std::filesystem::path root)
    : _renderer(renderer), _root(std::move(root)) {}

const Sprite& SpriteLibrary::Get(std::string_view name) {
    return Get(name, NATURAL_SIZE);
}

const Sprite& SpriteLibrary::Get(std::string_view name, glm::ivec2 pixelSize) {
    const std::string key = CacheKey(name, pixelSize);
    if (const auto it = _sprites.find(key); it != _sprites.end()) return it->second;
    return _sprites.emplace(key, LoadFile(std::string(name), pixelSize)).first->second;
}

const Sprite& SpriteLibrary::FromVector(std::string_view name, const VectorImage& image, glm::ivec2 pixelSize,
                                        SpriteBorders borders) {
    // The key is the bare name, without the size, so the first call decides size and borders, and
    // later calls with other values get that same sprite.
    if (const auto it = _sprites.find(name); it != _sprites.end()) return it->second;
    SdlPtr<SDL_Surface> surface = image.Rasterize(pixelSize);
    return _sprites.emplace(std::string(name), Sprite::FromSurface(_renderer, surface.get(), borders))
        .first->second;
}

const Sprite& SpriteLibrary::Add(std::string_view name, Sprite sprite) {
    // Replacing assigns into the existing map node, so a reference obtained earlier under this
    // name shows the new sprite.
    return _sprites.insert_or_assign(std::string(name), std::move(sprite)).first->second;
}

bool SpriteLibrary::Contains(std::string_view name) const {
    return _sprites.find(name) != _sprites.end();
}

const Sprite& SpriteLibrary::RoundedRect(int radius) {
    // Clamped before the lookup, so zero and negative radii share the entry for radius 1.
    radius = std::max(radius, MIN_SHAPE_RADIUS);
    if (const auto it = _roundedRects.find(radius); it != _roundedRects.end()) return it->second;
    // Corners of `radius` around a one-pixel centre that stretches.
    const int side = 2 * radius + 1;
    // For radius 4 the image is 9 by 9 pixels with borders of 4 on each side, which leaves column
    // 4 and row 4 to stretch.
    const float extent = float(side);
    VectorImage image({extent, extent});
    image.AddRoundedRect({0.0f, 0.0f, extent, extent}, float(radius), VectorPaint::Solid(glm::vec4(1.0f)));
    SdlPtr<SDL_Surface> surface = image.Rasterize({side, side});
    const float border = float(radius);
    return _roundedRects
        .emplace(radius,
                 Sprite::FromSurface(_renderer, surface.get(), SpriteBorders{border, border, border, border}))
        .first->second;
}

const Sprite& SpriteLibrary::Circle(int radius) {
    radius = std::max(radius, MIN_SHAPE_RADIUS);
    if (const auto it = _circles.find(radius); it != _circles.end()) return it->second;
    // No centre pixel is added here, as a disc is not sliced: radius 4 gives an 8 by 8 image with
    // its centre at (4, 4).
    const int side = 2 * radius;
    const float extent = float(side);
    VectorImage image({extent, extent});
    image.AddCircle({extent * 0.5f, extent * 0.5f}, float(radius), VectorPaint::Solid(glm::vec4(1.0f)));
    SdlPtr<SDL_Surface> surface = image.Rasterize({side, side});
    return _circles.emplace(radius, Sprite::FromSurface(_renderer, surface.get())).first->second;
}

// A sized request for "Icons/star" at 64 by 32 is kept under "Icons/star@64x32". The natural size
// keeps the plain name, which is also the key Add and FromVector use, so only an unsized Get finds
// their sprites by that name.
std::string SpriteLibrary::CacheKey(std::string_view name, glm::ivec2 pixelSize) {
    std::string key(name);
    if (pixelSize != NATURAL_SIZE)
        key += "@" + std::to_string(pixelSize.x) + "x" + std::to_string(pixelSize.y);
    return key;
}

Sprite SpriteLibrary::LoadFile(const std::string& name, glm::ivec2 pixelSize) {
    const std::filesystem::path base = _root / name;
    // A name with its extension loads (or reports) that file; without one it takes what is there.
    const std::filesystem::path file =
        HasExtension(name, ".png") || HasExtension(name, ".json") ? base : FindFile(_root, name);
    // Reached only for a name without an extension. One with an extension skips the existence
    // check, and its loader deals with a file that cannot be opened.
    if (file.empty()) {
        Log::Error("no sprite with this name (.png or .json)", base.string());
        return {};
    }
    return file.extension() == ".png" ? LoadPng(file) : LoadVector(file, pixelSize);
}

Sprite SpriteLibrary::LoadPng(const std::filesystem::path& path) {
    SdlPtr<SDL_Surface> surface(IMG_Load(path.c_str()));
    if (!surface) {
        Log::Error(std::string("cannot load image: ") + IMG_GetError(), path.string());
        return {};
    }
    Sprite sprite = Sprite::FromSurface(_renderer, surface.get());
    // The error text is read straight after the upload, before another SDL call can overwrite it.
    if (!sprite) Log::Error(std::string("cannot upload image: ") + SDL_GetError(), path.string());
    return sprite;
}

Sprite SpriteLibrary::LoadVector(const std::filesystem::path& path, glm::ivec2 pixelSize) {
    const std::optional<VectorImage> image = VectorImage::Load(path);
    if (!image) return {};
    SdlPtr<SDL_Surface> surface =
        pixelSize == NATURAL_SIZE ? image->Rasterize() : image->Rasterize(pixelSize);
    Sprite sprite = Sprite::FromSurface(_renderer, surface.get());
    // One message covers both steps, since a failed rasterisation also reaches FromSurface and
    // shows only as an empty sprite.
    if (!sprite) Log::Error("cannot rasterise vector sprite", path.string());
    return sprite;
}

}  // namespace engine
