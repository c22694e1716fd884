/*
 * Fills a template root's fields from a reader, keeping the current values as fallbacks, and
 * copies its placement onto a Transform.
 */
#include "engine/resources/TemplateRoot.h"

#include "engine/core/Transform.h"
#include "engine/resources/AssetReader.h"

namespace engine {

bool TemplateRoot::Read(AssetReader& reader, TemplateRoot& out) {
    // The fallbacks are copies: Optional writes the field it falls back to.
    const TemplateRoot defaults = out;
    // Short-circuits at the first Optional that returns false: fields before it stay as written,
    // later ones keep the values they had on entry.
    return reader.Optional("name", out.Name, defaults.Name) &&
           reader.Optional("active", out.Active, defaults.Active) &&
           reader.Optional("position", out.LocalPosition, defaults.LocalPosition) &&
           reader.Optional("rotation", out.LocalEulerAngles, defaults.LocalEulerAngles) &&
           reader.Optional("scale", out.LocalScale, defaults.LocalScale);
}

void TemplateRoot::ApplyLocalPlacement(Transform& transform) const {
    transform.SetLocalPosition(LocalPosition);
    transform.SetLocalEulerAngles(LocalEulerAngles);
    transform.SetLocalScale(LocalScale);
}

}  // namespace engine
