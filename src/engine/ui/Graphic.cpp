#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    // A rect transform lives as long as its object, so the first lookup can be kept.
    if (!_rect) _rect = &RectTransform::Of(gameObject());
    return *_rect;
}

float Graphic::PreferredLayoutSize(RectTransform::Axis) const {
    return 0.0f;
}

bool Graphic::HitTest(glm::vec2 localPoint) const {
    return rectTransform().Rect().Contains(localPoint);
}

SDL_Rect Graphic::OpaquePixels(const UiDrawContext&) const {
    return {0, 0, 0, 0};
}

glm::vec4 Graphic::DrawColor(const UiDrawContext& context) const {
    glm::vec4 color = _color * _tint;
    color.a *= context.Alpha;
    return color;
}

void Graphic::SetLayoutDirty() const {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}  // namespace engine
