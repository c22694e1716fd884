#pragma once
#include <SDL_rect.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct UiDrawContext;

// Base of everything the UI draws (images, labels). Graphics draw in hierarchy order, children
// over their parent and later siblings over earlier ones, and those marked as raycast targets are
// what pointers hit. An object draws one graphic: put a label over an image on a child object.
class Graphic : public Component {
public:
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    // A selectable's state colour, multiplied over Color() so the game's own colour survives.
    const glm::vec4& TintColor() const { return _tint; }
    void SetTintColor(const glm::vec4& tint) { _tint = tint; }

    RectTransform& rectTransform() const;

    virtual void Draw(UiDrawContext& context) = 0;
    // The natural size for layouts (a sprite's pixels, a text's extent); 0 when it has none.
    virtual float PreferredLayoutSize(RectTransform::Axis axis) const;
    // Whether a point in the element's own space lands on it.
    virtual bool HitTest(glm::vec2 localPoint) const;
    // The screen pixels Draw() would set whatever lies under them, so that what is drawn before
    // may leave them alone; empty when not known.
    virtual SDL_Rect OpaquePixels(const UiDrawContext& context) const;

protected:
    explicit Graphic(bool raycastTarget = true) : _raycastTarget(raycastTarget) {}

    glm::vec4 DrawColor(const UiDrawContext& context) const;
    void SetLayoutDirty() const;

private:
    glm::vec4 _color{1.0f};
    glm::vec4 _tint{1.0f};
    bool _raycastTarget;
    mutable RectTransform* _rect = nullptr;
};

}  // namespace engine
