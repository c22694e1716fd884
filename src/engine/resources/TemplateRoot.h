#pragma once
#include <string>

#include <glm/glm.hpp>

namespace engine {

class AssetReader;
class Transform;

// The authored state of a template's root object. In a template file it is the optional "root"
// object: {"name": "Falcon", "active": true, "position": [0, 0, 0], "rotation": [0, 0, 0],
// "scale": [1, 1, 1]}; rotation is Euler degrees (z, then x, then y, as Transform applies them).
// A file template's root is named after the file unless "name" says otherwise.
struct TemplateRoot {
    std::string Name = "GameObject";
    bool Active = true;
    glm::vec3 LocalPosition{0.0f};
    glm::vec3 LocalEulerAngles{0.0f};
    glm::vec3 LocalScale{1.0f};

    // Reads the fields over the current values, which serve as the defaults.
    static bool Read(AssetReader& reader, TemplateRoot& out);
    void ApplyLocalPlacement(Transform& transform) const;
};

}  // namespace engine
