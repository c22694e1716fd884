#pragma once

namespace avatar {
class AvatarIcon;
class AvatarManager;
}  // namespace avatar

namespace engine {
class RectTransform;
class SpriteLibrary;
class Transform;
}  // namespace engine

namespace app {

// The avatar editor's scene content: the catalogue, the editor window with its two panels, the
// name popup, the panel that sells a locked part, and the avatar icons the screens show.
class AvatarBuilder {
public:
    // The longest name either name field takes, in characters.
    static constexpr int NAME_LIMIT = 16;

    static avatar::AvatarManager& BuildManager(engine::SpriteLibrary* sprites);
    // On the screens' canvas, above the screens; the name and unlock popups above the editor.
    static void BuildWindows(engine::Transform& canvas, engine::SpriteLibrary* sprites);
    // The equipped portrait inside the equipped frame, filling `rect`.
    static avatar::AvatarIcon& Icon(engine::RectTransform& rect);
    // ...which opens the editor when tapped.
    static avatar::AvatarIcon& EditorIcon(engine::RectTransform& rect);
};

}  // namespace app
