#pragma once
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiRect.h"

namespace engine {

class GameObject;

// The rectangle of a UI element, next to its Transform. Anchors are fractions of the parent's
// rect; where the two anchors differ on an axis the element stretches with its parent. The
// anchored position is the pivot's offset from the anchor reference point, and the object's
// Transform local position always agrees with it: setting either moves the element, so
// transform().Position() is the pivot in screen pixels (origin bottom-left) and code may place an
// element by world position. Units are canvas units (reference pixels) below a canvas.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // The element's rect transform, added when it has none.
    static RectTransform& Of(GameObject& object);

    glm::vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 anchor) { SetAnchors(anchor, _anchorMax); }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 anchor) { SetAnchors(_anchorMin, anchor); }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot);

    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 sizeDelta);
    // Sets the sizeDelta so that the rect is `size` wide (or high) with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // In the element's own space, relative to its pivot.
    UiRect Rect() const;
    glm::vec2 Size() const;
    // Bottom-left, top-left, top-right, bottom-right, in world (screen) coordinates.
    std::array<glm::vec3, 4> WorldCorners() const;

    RectTransform* ParentRectTransform() const;
    // Catches up with outside changes (a reparented transform, a parent that resized): the
    // anchored position is kept and the local position follows the anchor reference again.
    void Refresh();

private:
    void Sync() const;
    void Apply();
    glm::vec2 AnchorReference() const;
    void ChildrenFollow();
    void SizeChanged();
    // Sets fields that shape the rect, between catching up with outside changes and applying them.
    template <class SetFields>
    void ChangeSize(SetFields setFields);

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};
    // What the transform held when the two last agreed; a difference is an outside change.
    mutable glm::vec2 _anchoredPosition{0.0f};
    mutable glm::vec2 _syncedLocal{0.0f};
    mutable glm::vec2 _syncedReference{0.0f};
    mutable const Transform* _syncedParent = nullptr;
    mutable bool _synced = false;
    mutable const Transform* _cachedParent = nullptr;
    mutable Handle<RectTransform> _cachedParentRect;
};

}  // namespace engine
