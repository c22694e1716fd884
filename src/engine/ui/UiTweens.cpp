/*
 * Starts tweens on UI components by handing Tweens::To a target, a property, an end value and a
 * duration. Each property is a constant pair of captureless lambdas, one reading the current value
 * from an Object and one writing a new value back. The public methods take the concrete component
 * type and choose the property that fits it, which is what keeps the casts inside the lambdas
 * valid.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The cast is unchecked: a property used on an object of another type is undefined behaviour, so
// pair each one only with a target of the type its lambdas name.
template <class T>
const T& As(const Object& object) {
    return static_cast<const T&>(object);
}
template <class T>
T& As(Object& object) {
    return static_cast<T&>(object);
}

constexpr TweenProperty<glm::vec2> ANCHORED_POSITION{
    [](const Object& o) { return As<RectTransform>(o).AnchoredPosition(); },
    [](Object& o, const glm::vec2& v) { As<RectTransform>(o).SetAnchoredPosition(v); }};
// The setter reads y afresh on every write instead of keeping a copy from the start, so an x tween
// and a y tween can run on one target together. Writing x = 50 at (10, 20) gives (50, 20), and a y
// written in between survives.
constexpr TweenProperty<float> ANCHORED_X{
    [](const Object& o) { return As<RectTransform>(o).AnchoredPosition().x; },
    [](Object& o, const float& x) {
        RectTransform& rect = As<RectTransform>(o);
        rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
    }};
constexpr TweenProperty<float> ANCHORED_Y{
    [](const Object& o) { return As<RectTransform>(o).AnchoredPosition().y; },
    [](Object& o, const float& y) {
        RectTransform& rect = As<RectTransform>(o);
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
    }};
constexpr TweenProperty<glm::vec2> SIZE_DELTA{
    [](const Object& o) { return As<RectTransform>(o).SizeDelta(); },
    [](Object& o, const glm::vec2& v) { As<RectTransform>(o).SetSizeDelta(v); }};
// Two separate values on the element are presented as one vector, so a single tween moves width
// and height in step.
constexpr TweenProperty<glm::vec2> FLEXIBLE_SIZE{[](const Object& o) {
                                                     const LayoutElement& element = As<LayoutElement>(o);
                                                     return glm::vec2(element.FlexibleWidth(),
                                                                      element.FlexibleHeight());
                                                 },
                                                 [](Object& o, const glm::vec2& v) {
                                                     LayoutElement& element = As<LayoutElement>(o);
                                                     element.SetFlexibleWidth(v.x);
                                                     element.SetFlexibleHeight(v.y);
                                                 }};
constexpr TweenProperty<glm::vec4> COLOR{[](const Object& o) { return As<Graphic>(o).Color(); },
                                         [](Object& o, const glm::vec4& c) { As<Graphic>(o).SetColor(c); }};
// Covers the alpha alone, so the red, green and blue of the graphic can be changed while a fade
// runs. COLOR writes alpha as well, so the two on one graphic overwrite each other's alpha.
constexpr TweenProperty<float> GRAPHIC_ALPHA{[](const Object& o) { return As<Graphic>(o).Alpha(); },
                                             [](Object& o, const float& a) { As<Graphic>(o).SetAlpha(a); }};
// Reaches the whole branch: UiTraversal multiplies group alphas on the way down, so 0.5 inside a
// group at 0.5 draws at 0.25, unless the inner group ignores its parents.
constexpr TweenProperty<float> GROUP_ALPHA{[](const Object& o) { return As<CanvasGroup>(o).Alpha(); },
                                           [](Object& o, const float& a) { As<CanvasGroup>(o).SetAlpha(a); }};
constexpr TweenProperty<float> FILL_AMOUNT{[](const Object& o) { return As<Image>(o).FillAmount(); },
                                           [](Object& o, const float& a) { As<Image>(o).SetFillAmount(a); }};

}  // namespace

// Writes both coordinates, so running it alongside AnchorPosX or AnchorPosY on the same target
// makes them compete for the shared one.
Tween UiTweens::AnchorPos(RectTransform& target, glm::vec2 end, float duration) {
    return Tweens::To(target, ANCHORED_POSITION, end, duration);
}

Tween UiTweens::AnchorPosX(RectTransform& target, float end, float duration) {
    return Tweens::To(target, ANCHORED_X, end, duration);
}

Tween UiTweens::AnchorPosY(RectTransform& target, float end, float duration) {
    return Tweens::To(target, ANCHORED_Y, end, duration);
}

Tween UiTweens::SizeDelta(RectTransform& target, glm::vec2 end, float duration) {
    return Tweens::To(target, SIZE_DELTA, end, duration);
}

Tween UiTweens::FlexibleSize(LayoutElement& target, glm::vec2 end, float duration) {
    return Tweens::To(target, FLEXIBLE_SIZE, end, duration);
}

Tween UiTweens::Color(Graphic& target, const glm::vec4& end, float duration) {
    return Tweens::To(target, COLOR, end, duration);
}

Tween UiTweens::Fade(Graphic& target, float end, float duration) {
    return Tweens::To(target, GRAPHIC_ALPHA, end, duration);
}

// At an end of 0 the renderer skips the group's whole branch, while the objects themselves stay
// active.
Tween UiTweens::Fade(CanvasGroup& target, float end, float duration) {
    return Tweens::To(target, GROUP_ALPHA, end, duration);
}

Tween UiTweens::FillAmount(Image& target, float end, float duration) {
    return Tweens::To(target, FILL_AMOUNT, end, duration);
}

}  // namespace engine
