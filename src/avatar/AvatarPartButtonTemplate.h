#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

namespace avatar {

// The avatar window's part buttons, assembled in code: a tile with the part's picture, a lock
// overlay shown while the part is locked, and a button that calls AvatarPartEquipButton::OnClicked.
// Portraits and frames differ only in how far the picture is inset.
struct AvatarPartButtonTemplate {
    static constexpr std::string_view KIND = "AvatarPartButton";
    static constexpr const char* PORTRAIT_PATH = "Prefabs/Avatar/PortraitPart";
    static constexpr const char* FRAME_PATH = "Prefabs/Avatar/FramePart";
    static constexpr float SIZE = 200.0f;

    // Canvas units between the tile's edge and the picture.
    float PictureInset = 0.0f;

    // Adds both templates; call once per resources, before the avatar window starts.
    static void Register(engine::Resources& resources);
    static void Build(const AvatarPartButtonTemplate& data, engine::GameObject& root);
};

}  // namespace avatar
