/*
 * Lays a label out twice for two readers: once in canvas units for layout groups that ask its
 * preferred size, and once in pixels for drawing. Setters that affect the lines only raise a
 * version number, and both layouts compare it with the one they were made from and catch up when
 * next needed. Draw works out the frame on screen, brings the pixel layout up to date, then places
 * lines and caret from it, so UpdateLayout has to run before either is drawn.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include <SDL_render.h>
#include <glm/geometric.hpp>

#include "engine/render/Font.h"
#include "engine/render/Render2D.h"
#include "engine/render/TextCache.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

namespace {

// Layouts measure in canvas units, where no renderer is needed (and none exists in tests).
TextCache& MeasuringCache() {
    static TextCache cache(nullptr);
    return cache;
}

constexpr float CARET_WIDTH = 3.0f;  // canvas units

}  // namespace

// Setting the same text again, even every frame, costs one comparison and keeps both layouts.
void Text::SetText(std::string_view text) {
    if (text == _text) return;
    _text.assign(text);
    Changed();
}

// The version starts at 1 and both stamps at 0, so the first use of either layout builds it.
// Alignment and caret visibility do not come through here: they are read while drawing and leave
// the line breaks alone.
void Text::Changed() {
    ++_version;
    SetLayoutDirty();
}

// The width comes from an unwrapped layout, so it does not depend on the current rect. A wrapping
// label is then laid out again at its current width for the height, which is why only wrapping
// labels measure anew when the width changes. The full font size is used, even with best fit on.
float Text::PreferredLayoutSize(RectTransform::Axis axis) const {
    const float width = rectTransform().Size().x;
    if (_measuredVersion != _version || (_wrap && width != _measuredWidthFor)) {
        TextCache& cache = MeasuringCache();
        Font* font = cache.GetFont(_style, _fontSize);
        cache.Layout(_text, font, 0.0f, false, _overflow, _measureLayout);
        _preferred.x = _measureLayout.Bounds.x;
        if (_wrap) cache.Layout(_text, font, width, true, _overflow, _measureLayout);
        _preferred.y = _measureLayout.Bounds.y;
        _measuredVersion = _version;
        _measuredWidthFor = width;
    }
    return _preferred[static_cast<int>(axis)];
}

void Text::Draw(UiDrawContext& context) {
    const glm::vec4 color = DrawColor(context);
    if (color.a <= 0.0f) return;
    const Frame frame = FrameOf(context, rectTransform().Rect());
    if (frame.Area.W <= 0.0f) return;
    // Text renders at the canvas's pixel size; the element's own scale (a popup growing in)
    // stretches the cached lines instead of rendering new ones every frame.
    const float canvasScale = context.ScaleFactor;
    const float scale = canvasScale > 0.0f ? glm::length(context.World.AxisY) / canvasScale : 1.0f;
    if (scale <= 0.0f) return;
    // Dividing by the scale gives the size at rest. With a canvas scale of 2 and a popup at half
    // size, AxisY is 1 long and the scale 0.5, so an area 100 pixels wide is laid out as 200
    // throughout the animation.
    UpdateLayout(context.Renderer.Text(), canvasScale, frame.Area.Size() / scale);
    DrawLines(context, frame, scale, color);
    if (_caretVisible) DrawCaret(context, frame, scale, color);
}

Text::Frame Text::FrameOf(const UiDrawContext& context, const UiRect& local) {
    if (context.IsAxisAligned()) return {context.ScreenRect(local), true, ScreenQuad{}};
    const float across = glm::length(context.World.AxisX);
    const float down = glm::length(context.World.AxisY);
    if (across <= 0.0f || down <= 0.0f) return {Rect2D{}, false, ScreenQuad{}};
    const ScreenQuad quad = context.Quad(local);
    // The edges' directions, taken from the axes so that they exist for an empty rect too; the
    // screen's y runs down, the rect's down is its local -y.
    const glm::vec2 acrossUnit = glm::vec2(context.World.AxisX.x, -context.World.AxisX.y) / across;
    // An unrotated AxisY of (0, 2) gives (0, 1), one pixel down the screen.
    const glm::vec2 downUnit = glm::vec2(-context.World.AxisY.x, context.World.AxisY.y) / down;
    return {Rect2D{0.0f, 0.0f, local.Width * across, local.Height * down}, false,
            ScreenQuad{quad.TopLeft, acrossUnit, downUnit}};
}

void Text::UpdateLayout(TextCache& cache, float canvasScale, glm::vec2 pixelSize) {
    if (_layoutVersion == _version && _layoutCache == &cache && _layoutScale == canvasScale &&
        _layoutSize == pixelSize)
        return;
    _layoutVersion = _version;
    _layoutCache = &cache;
    _layoutScale = canvasScale;
    _layoutSize = pixelSize;
    const int size = _bestFit ? FittingSize(cache, canvasScale, pixelSize) : _fontSize;
    const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * canvasScale)));
    // Needed after best fit too, because the search leaves its last trial in the layout, which may
    // be a size that did not fit.
    cache.Layout(_text, _style, pixels, pixelSize.x, _wrap, _overflow, _layout);
}

int Text::FittingSize(TextCache& cache, float canvasScale, glm::vec2 pixelSize) {
    // The largest size whose layout fits the rect; the text shrinks monotonically with it.
    int low = std::min(_bestFitMinSize, _fontSize);
    int high = _fontSize;
    while (low < high) {
        // Rounding up keeps the search moving: with low 10 and high 11, rounding down would try 10
        // for ever. The minimum itself is not tried, so it is returned even when the text
        // overflows at that size.
        const int mid = (low + high + 1) / 2;
        const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(mid) * canvasScale)));
        cache.Layout(_text, _style, pixels, pixelSize.x, _wrap, _overflow, _layout);
        const bool fits = _layout.Bounds.x <= pixelSize.x + 0.5f && _layout.Bounds.y <= pixelSize.y + 0.5f;
        if (fits)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

void Text::DrawLines(UiDrawContext& context, const Frame& frame, float scale, const glm::vec4& color) const {
    if (_layout.IsEmpty()) return;
    const Rect2D& rect = frame.Area;
    TextCache& cache = context.Renderer.Text();
    const SDL_Color c{
        static_cast<Uint8>(std::lround(color.r * 255.0f)), static_cast<Uint8>(std::lround(color.g * 255.0f)),
        static_cast<Uint8>(std::lround(color.b * 255.0f)), static_cast<Uint8>(std::lround(color.a * 255.0f))};
    // A faint alpha passes Draw's test yet rounds to 0 here, as 0.001 does.
    if (c.a == 0) return;
    float y = BlockTop(rect, scale);
    for (const TextLine& line : _layout.Lines) {
        const TextTexture* texture = cache.Texture(line.Text, *_layout.TextFont);
        if (texture) {
            const float width = static_cast<float>(texture->Width) * scale;
            const float x = LineLeft(rect, width);
            // Cut at the rect's sides, like Render2D's own text.
            const float left = std::max(x, rect.X);
            const float right = std::min(x + width, rect.Right());
            if (right > left) {
                // The source is in texture pixels, so the cut is divided by the scale. A 200 pixel
                // texture at scale 0.5, centred in an 80 pixel rect, starts at -10 and is cut to
                // 0..80, which reads 160 texture pixels from 20 on.
                const SDL_Rect src{static_cast<int>((left - x) / scale), 0,
                                   static_cast<int>((right - left) / scale), texture->Height};
                const Rect2D dst{left, std::round(y), right - left,
                                 static_cast<float>(texture->Height) * scale};
                if (frame.Upright)
                    context.Renderer.DrawTextTexture(*texture, src, SDL_FRect{dst.X, dst.Y, dst.W, dst.H}, c);
                else
                    context.Renderer.DrawTextTexture(*texture, src, frame.Map.Part(dst), c);
            }
        }
        // Advances for a line without a texture too, and stays unrounded so that rounding errors
        // do not add up down the block.
        y += _layout.LineHeight * scale;
    }
}

void Text::DrawCaret(UiDrawContext& context, const Frame& frame, float scale, const glm::vec4& color) const {
    const Rect2D& rect = frame.Area;
    const float lineHeight =
        (_layout.LineHeight > 0.0f ? _layout.LineHeight
                                   : static_cast<float>(_fontSize) * context.ScaleFactor * 1.2f) *
        scale;
    const bool empty = _layout.Lines.empty();
    const float lastWidth = empty ? 0.0f : _layout.Lines.back().Width * scale;
    const float lines = empty ? 1.0f : static_cast<float>(_layout.Lines.size());
    float top = BlockTop(rect, scale);
    if (empty) {
        // An empty block still has one line for the caret to stand on.
        const int row = static_cast<int>(_alignment) / 3;
        if (row == 1) top -= lineHeight * 0.5f;
        if (row == 2) top -= lineHeight;
    }
    const float x = std::min(LineLeft(rect, lastWidth) + lastWidth, rect.Right() - CARET_WIDTH);
    const Rect2D caret{x, top + (lines - 1.0f) * lineHeight, CARET_WIDTH * context.ScaleFactor * scale,
                       lineHeight};
    if (frame.Upright)
        context.Renderer.FillRect(caret, color);
    else
        context.Renderer.DrawQuad(frame.Map.Part(caret).Corners().data(), Rect2D{0.0f, 0.0f, 1.0f, 1.0f},
                                  nullptr, color);
}

// Relies on the alignment values running row by row, three to a row: 7 is row 2, column 1. A block
// taller than the rect sticks out equally at both ends in the middle row.
float Text::BlockTop(const Rect2D& rect, float scale) const {
    const float height = _layout.Bounds.y * scale;
    const int row = static_cast<int>(_alignment) / 3;
    if (row == 1) return rect.Y + (rect.H - height) * 0.5f;
    if (row == 2) return rect.Y + rect.H - height;
    return rect.Y;
}

// Takes one line's width, so lines align separately. A line wider than the rect gets a negative
// offset when centred or right-aligned, and DrawLines then cuts its left side.
float Text::LineLeft(const Rect2D& rect, float width) const {
    const int column = static_cast<int>(_alignment) % 3;
    if (column == 1) return rect.X + std::round((rect.W - width) * 0.5f);
    if (column == 2) return rect.X + std::round(rect.W - width);
    return rect.X;
}

}  // namespace engine
