#pragma once
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {
class Image;
class SpriteLibrary;
}  // namespace engine

namespace avatar {

struct AvatarPartData;

// The parts' pictures by sprite name. A part whose picture file is missing (or that names none)
// shows a magenta "?" instead, drawn untinted so it stands out whatever the part's colour; the
// catalogue's loader has already warned about it, so the library is not asked and logs nothing.
// Without a library (no renderer) an image only takes the part's colour.
class AvatarPictures {
public:
    static constexpr const char* PLACEHOLDER_NAME = "Avatar/MissingPicture";
    static constexpr int PLACEHOLDER_PIXELS = 128;

    void SetSprites(engine::SpriteLibrary* sprites) { _sprites = sprites; }

    // `image` shows the part's picture tinted with its colour.
    void Show(engine::Image& image, const AvatarPartData& part) const;

    // Whether `sprite` names a picture file under the current resources, as the sprite library
    // finds it (with its extension, or the PNG or JSON without one).
    static bool FileExists(std::string_view sprite);

private:
    const engine::Sprite& Placeholder() const;

    engine::SpriteLibrary* _sprites = nullptr;
};

}  // namespace avatar
