#pragma once
#include <deque>
#include <string_view>

#include "engine/render/Sprite.h"

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace engine {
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
    // The same once its picture is drawn: at once if it is ready, else from a later Pump, the
    // image staying clear until then. The editor builds a button per part at start, and drawing
    // all their pictures then would hold up the first frame by a good many milliseconds.
    void ShowSoon(engine::Image& image, const AvatarPartData& part);
    // Draws the next waiting picture, if any; once per frame.
    void Pump();

    // Whether `sprite` names a picture file under the current resources, as the sprite library
    // finds it (with its extension, or the PNG or JSON without one).
    static bool FileExists(std::string_view sprite);

private:
    const engine::Sprite& Placeholder() const;

    struct Waiting {
        engine::Handle<engine::Image> Target;
        const AvatarPartData* Part;
    };

    engine::SpriteLibrary* _sprites = nullptr;
    std::deque<Waiting> _waiting;
};

}  // namespace avatar
