#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class LayoutElement;
class RectTransform;

// Tween shortcuts for UI targets, on the generic property mechanism of Tweens: each stops by
// itself when its target is destroyed. Values are not snapped to whole units.
class UiTweens {
public:
    static Tween AnchorPos(RectTransform& target, glm::vec2 end, float duration);
    static Tween AnchorPosX(RectTransform& target, float end, float duration);  // y untouched
    static Tween AnchorPosY(RectTransform& target, float end, float duration);  // x untouched
    static Tween SizeDelta(RectTransform& target, glm::vec2 end, float duration);
    // (flexible width, flexible height), as a row or column shares its spare room.
    static Tween FlexibleSize(LayoutElement& target, glm::vec2 end, float duration);
    static Tween Color(Graphic& target, const glm::vec4& end, float duration);
    // The colour's alpha only.
    static Tween Fade(Graphic& target, float end, float duration);
    static Tween Fade(CanvasGroup& target, float end, float duration);
    static Tween FillAmount(Image& target, float end, float duration);
};

}  // namespace engine
