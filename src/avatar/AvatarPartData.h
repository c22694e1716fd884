#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "avatar/AvatarPart.h"
#include "avatar/AvatarPartPrice.h"
#include "engine/resources/AssetReader.h"

namespace avatar {

// One portrait or frame of the avatar: a data asset, read-only once loaded.
//   Avatar/Parts/pilot_ace.json: {"Id": "pilot_ace", "PartCategory": "Portrait",
//       "Image": "Avatar/Pictures/pilot_ace", "Color": [1, 1, 1, 1], "IsSelectable": true,
//       "IsUnlockedByDefault": false, "IsEquippedByDefault": false,
//       "Price": {"Currency": "Soft", "Amount": 800}}
// Id and PartCategory are required, the rest default as below; the file needs no "type". An Id
// that is empty or a duplicate still loads: the catalogue (AvatarManager) reports and drops it.
struct AvatarPartData {
    static constexpr std::string_view KIND = "AvatarPartData";
    static constexpr const char* FOLDER = "Avatar/Parts";

    std::string Id;
    AvatarPart PartCategory{};
    // Sprite name of the picture, from the resources root; empty: none.
    std::string Image;
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    bool IsSelectable = true;
    bool IsUnlockedByDefault = false;
    bool IsEquippedByDefault = false;
    // What unlocking costs; unset for the parts unlocked by default.
    AvatarPartPrice Price;
    // The asset's own name, its file name without the extension; empty for a part made in code.
    std::string Name;

    // The asset's text form in log lines: "pilot_ace (AvatarPartData)".
    std::string ToString() const;

    static bool Read(engine::AssetReader& reader, AvatarPartData& out);

    // Every part file directly in `folder` of the current resources, in the order of their file
    // names. A file that does not read is one error line and is left out; a part whose picture file
    // is missing is one warning line (it shows a placeholder). Each file is read once per engine:
    // later calls give the same parts and log nothing.
    static std::vector<const AvatarPartData*> LoadAll(std::string_view folder = FOLDER);
};

}  // namespace avatar
