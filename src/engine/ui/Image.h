#pragma once
#include "engine/render/FillMethod.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a plain rectangle of its colour when it has none) stretched over its rect. Sliced
// images keep the sprite's borders at their size in canvas units; filled ones show only the first
// FillAmount of the sprite, as life and stat bars do.
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };

    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite);
    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // See FillMethod.h for what the origin means for each method.
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    // Clamped to 0..1; not-a-number counts as 0.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    // Simple and filled images keep the sprite's proportions, centred in the rect.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }
    // Sliced borders are drawn at their sprite pixels divided by this, in canvas units.
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier);
    // Without a sprite, a plain rectangle with rounded corners of this radius (canvas units):
    // panels and buttons drawn in code, cheaper on a software renderer than a stretched sprite.
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius < 0.0f ? 0.0f : radius; }
    // Sizes the rect to the sprite's pixels.
    void SetNativeSize();

    void Draw(UiDrawContext& context) override;
    // Upright simple images of an opaque sprite or of a plain opaque colour.
    SDL_Rect OpaquePixels(const UiDrawContext& context) const override;
    float PreferredLayoutSize(RectTransform::Axis axis) const override;

private:
    UiRect DrawnRect() const;
    UiRect FilledPart(UiRect rect) const;
    void DrawSimple(UiDrawContext& context, const UiRect& rect, const glm::vec4& color) const;
    void DrawSliced(UiDrawContext& context, const UiRect& rect, const glm::vec4& color) const;
    void DrawFilled(UiDrawContext& context, const UiRect& rect, const glm::vec4& color) const;

    Sprite _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    float _pixelsPerUnitMultiplier = 1.0f;
    float _cornerRadius = 0.0f;
};

}  // namespace engine
