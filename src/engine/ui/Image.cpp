/*
 * Turns an element's rect, colour and fill settings into calls on the context's renderer. Draw
 * takes the tinted colour and the rect from DrawnRect, then picks a helper by image type. Each
 * helper sends a screen rectangle when the context is axis aligned and a transformed quad
 * otherwise. OpaquePixels starts from the same colour and rect as Draw, so the two must change
 * together.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/Render2D.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

// The sprite's size is the preferred layout size, so a new sprite also marks the layout for
// rebuild.
void Image::SetSprite(Sprite sprite) {
    _sprite = std::move(sprite);
    SetLayoutDirty();
}

void Image::SetFillAmount(float amount) {
    // std::clamp would pass not-a-number through, since its comparisons all fail, so that is
    // tested first.
    _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
    // Keeps zero and negative values out of the division in DrawSliced.
    _pixelsPerUnitMultiplier = std::max(multiplier, 0.01f);
}

void Image::SetNativeSize() {
    if (_sprite) rectTransform().SetSizeDelta(_sprite.Size());
}

float Image::PreferredLayoutSize(RectTransform::Axis axis) const {
    return _sprite ? _sprite.Size()[static_cast<int>(axis)] : 0.0f;
}

void Image::Draw(UiDrawContext& context) {
    const glm::vec4 color = DrawColor(context);
    if (color.a <= 0.0f) return;
    const UiRect rect = DrawnRect();
    switch (_type) {
        case Type::Simple:
            DrawSimple(context, rect, color);
            break;
        case Type::Sliced:
            // A sprite without borders, or no sprite at all, is drawn as a simple image.
            if (_sprite && _sprite.IsSliced())
                DrawSliced(context, rect, color);
            else
                DrawSimple(context, rect, color);
            break;
        case Type::Filled:
            if (_fillAmount <= 0.0f) break;
            // A plain bar is a shorter rectangle: no texture needed.
            if (!_sprite && _fillMethod != FillMethod::Radial360)
                DrawSimple(context, FilledPart(rect), color);
            else
                DrawFilled(context, rect, color);
            break;
    }
}

SDL_Rect Image::OpaquePixels(const UiDrawContext& context) const {
    // Sliced, filled and rotated images report nothing, which callers read as not known.
    if (_type != Type::Simple || !context.IsAxisAligned()) return {0, 0, 0, 0};
    const glm::vec4 color = DrawColor(context);
    const Rect2D rect = context.ScreenRect(DrawnRect());
    if (_sprite) return context.Renderer.SpriteCoverage(_sprite, rect, color);
    // Rounded corners leave some of the rect's pixels unpainted.
    if (_cornerRadius > 0.0f) return {0, 0, 0, 0};
    return context.Renderer.FillCoverage(rect, color);
}

UiRect Image::DrawnRect() const {
    UiRect rect = rectTransform().Rect();
    if (!_preserveAspect || !_sprite || _type == Type::Sliced) return rect;
    const glm::vec2 size = _sprite.Size();
    // Guards the ratio divisions below against zero sizes.
    if (size.x <= 0.0f || size.y <= 0.0f || rect.Width <= 0.0f || rect.Height <= 0.0f) return rect;
    const float spriteRatio = size.x / size.y;
    // The side with room to spare shrinks and is centred. A square sprite in a 200 by 100 rect has
    // ratio 2 against 1, so the width becomes 100 and X moves by 50.
    if (rect.Width / rect.Height > spriteRatio) {
        const float width = rect.Height * spriteRatio;
        rect.X += (rect.Width - width) * 0.5f;
        rect.Width = width;
    } else {
        const float height = rect.Width / spriteRatio;
        rect.Y += (rect.Height - height) * 0.5f;
        rect.Height = height;
    }
    return rect;
}

UiRect Image::FilledPart(UiRect rect) const {
    if (_fillMethod == FillMethod::Horizontal) {
        const float width = rect.Width * _fillAmount;
        // Origin 1 keeps the right edge fixed: at 0.25 of a width of 200, the part is 50 wide and
        // starts 150 further right.
        if (_fillOrigin == 1) rect.X += rect.Width - width;
        rect.Width = width;
    } else {
        // UI space runs upwards: origin 0 is the bottom edge.
        const float height = rect.Height * _fillAmount;
        if (_fillOrigin == 1) rect.Y += rect.Height - height;
        rect.Height = height;
    }
    return rect;
}

// The corner radius is in canvas units, so the length of the world Y axis scales it for the
// screen.
void Image::DrawSimple(UiDrawContext& context, const UiRect& rect, const glm::vec4& color) const {
    Render2D& r = context.Renderer;
    if (context.IsAxisAligned()) {
        if (_sprite)
            r.DrawSprite(_sprite, context.ScreenRect(rect), color);
        else if (_cornerRadius > 0.0f)
            r.FillRoundedRect(context.ScreenRect(rect), _cornerRadius * glm::length(context.World.AxisY),
                              color);
        else
            r.FillRect(context.ScreenRect(rect), color);
        return;
    }
    const std::array<glm::vec2, 4> corners = context.Corners(rect);
    if (_sprite)
        r.DrawQuad(corners.data(), _sprite, color);
    else if (_cornerRadius > 0.0f)
        r.FillRoundedRect(context.Quad(rect), _cornerRadius * glm::length(context.World.AxisY), color);
    else
        r.DrawQuad(corners.data(), Rect2D{0.0f, 0.0f, 1.0f, 1.0f}, nullptr, color);
}

void Image::DrawSliced(UiDrawContext& context, const UiRect& rect, const glm::vec4& color) const {
    // With a scale factor of 2 and a multiplier of 4, borders are drawn at 0.5 of their sprite
    // pixels.
    const float borderScale = context.ScaleFactor / _pixelsPerUnitMultiplier;
    if (context.IsAxisAligned())
        context.Renderer.DrawSliced(_sprite, context.ScreenRect(rect), color, borderScale);
    else
        context.Renderer.DrawSliced(_sprite, context.Quad(rect), color, borderScale);
}

void Image::DrawFilled(UiDrawContext& context, const UiRect& rect, const glm::vec4& color) const {
    // A radial fill without a sprite still needs one to cut, so the white sprite stands in and
    // takes the colour.
    const Sprite& sprite = _sprite ? _sprite : context.WhiteSprite;
    if (context.IsAxisAligned())
        context.Renderer.DrawSpriteFilled(sprite, context.ScreenRect(rect), color, _fillMethod, _fillOrigin,
                                          _fillAmount, _fillClockwise);
    else
        context.Renderer.DrawSpriteFilled(sprite, context.Quad(rect), color, _fillMethod, _fillOrigin,
                                          _fillAmount, _fillClockwise);
}

}  // namespace engine
