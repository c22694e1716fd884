/*
 * Measures and draws a label through two separate layouts: one in canvas units for the layout
 * system, one in pixels for the screen. A change to the text or its layout settings raises
 * _version, and each layout is rebuilt when next asked for if its recorded version or size no
 * longer matches. Draw first brings the pixel layout up to date, then places its lines and caret
 * from it. Alignment is applied while drawing, so changing it needs no new layout.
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
    // One cache shared by all labels, created on first use.
    static TextCache cache(nullptr);
    return cache;
}

constexpr float CARET_WIDTH = 3.0f;  // canvas units

}  // namespace

void Text::SetText(std::string_view text) {
    if (text == _text) return;
    _text.assign(text);
    Changed();
}

void Text::Changed() {
    // Makes both cached layouts stale at once without touching them. The counter starts at 1 and
    // the recorded versions at 0, so the first use builds each layout.
    ++_version;
    SetLayoutDirty();
}

float Text::PreferredLayoutSize(RectTransform::Axis axis) const {
    const float width = rectTransform().Size().x;
    // Width matters only when wrapping; without it, resizing the rect keeps the old measurement.
    if (_measuredVersion != _version || (_wrap && width != _measuredWidthFor)) {
        TextCache& cache = MeasuringCache();
        Font* font = cache.GetFont(_style, _fontSize);
        // The first pass is unwrapped and gives the preferred width. With wrapping, a second pass
        // at the current width replaces the height, so the width asked for does not shrink to what
        // the rect happens to have. Best fit plays no part: the measure uses the full font size.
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
    const Rect2D rect = context.ScreenRect(rectTransform().Rect());
    if (rect.W <= 0.0f) return;
    // Text renders at the canvas's pixel size; the element's own scale (a popup growing in)
    // stretches the cached lines instead of rendering new ones every frame.
    const float canvasScale = context.ScaleFactor;
    // With a ScaleFactor of 2 and an AxisY length of 1, scale is 0.5: a rect 100 pixels wide is
    // laid out as 200 and drawn at half size. Dividing the rect by scale keeps the layout key
    // steady while the element grows.
    const float scale = canvasScale > 0.0f ? glm::length(context.World.AxisY) / canvasScale : 1.0f;
    if (scale <= 0.0f) return;
    UpdateLayout(context.Renderer.Text(), canvasScale, rect.Size() / scale);
    DrawLines(context, rect, scale, color);
    if (_caretVisible) DrawCaret(context, rect, scale, color);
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
    // Small sizes could round to zero pixels, so at least one is used: 10 * 0.04 rounds to 0 and
    // becomes 1.
    const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * canvasScale)));
    // Needed after FittingSize too, since its trials overwrite _layout and the last one need not
    // be the size it returned.
    cache.Layout(_text, _style, pixels, pixelSize.x, _wrap, _overflow, _layout);
}

int Text::FittingSize(TextCache& cache, float canvasScale, glm::vec2 pixelSize) {
    // The largest size whose layout fits the rect; the text shrinks monotonically with it.
    int low = std::min(_bestFitMinSize, _fontSize);
    int high = _fontSize;
    while (low < high) {
        // Rounds up so the range always shrinks: with 10 and 11 left, rounding down would try 10,
        // set low to 10 again and loop forever. From 10 to 40 with 20 the largest fit, the trials
        // are 25, 17, 21, 19 and 20.
        const int mid = (low + high + 1) / 2;
        const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(mid) * canvasScale)));
        cache.Layout(_text, _style, pixels, pixelSize.x, _wrap, _overflow, _layout);
        // Half a pixel of slack keeps rounding from rejecting a size that fits.
        const bool fits = _layout.Bounds.x <= pixelSize.x + 0.5f && _layout.Bounds.y <= pixelSize.y + 0.5f;
        if (fits)
            low = mid;
        else
            high = mid - 1;
    }
    // The lower bound itself is never tried, so this may be a size that still overflows.
    return low;
}

void Text::DrawLines(UiDrawContext& context, const Rect2D& rect, float scale, const glm::vec4& color) const {
    if (_layout.IsEmpty()) return;
    TextCache& cache = context.Renderer.Text();
    const SDL_Color c{
        static_cast<Uint8>(std::lround(color.r * 255.0f)), static_cast<Uint8>(std::lround(color.g * 255.0f)),
        static_cast<Uint8>(std::lround(color.b * 255.0f)), static_cast<Uint8>(std::lround(color.a * 255.0f))};
    // An alpha above zero can still round to 0 as a byte, which would draw nothing.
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
                // The source is in unscaled texture pixels, hence the division. A 200 pixel
                // texture at scale 0.5 is 100 wide; centred in a rect of 80 it starts 10 to the
                // left, so the source starts at 20 and is 160 wide.
                const SDL_Rect src{static_cast<int>((left - x) / scale), 0,
                                   static_cast<int>((right - left) / scale), texture->Height};
                const SDL_FRect dst{left, std::round(y), right - left,
                                    static_cast<float>(texture->Height) * scale};
                context.Renderer.DrawTextTexture(*texture, src, dst, c);
            }
        }
        // Advances even when a line has no texture, so the lines below keep their place. Only the
        // drawn y is rounded, so rounding errors do not add up.
        y += _layout.LineHeight * scale;
    }
}

void Text::DrawCaret(UiDrawContext& context, const Rect2D& rect, float scale, const glm::vec4& color) const {
    // With no line height from the layout, 1.2 times the font size stands in: size 40 at
    // ScaleFactor 1 gives 48.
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
        // With no text height, BlockTop returns the middle or bottom edge itself, so the caret
        // moves up by half a line or a whole one.
        if (row == 1) top -= lineHeight * 0.5f;
        if (row == 2) top -= lineHeight;
    }
    const float x = std::min(LineLeft(rect, lastWidth) + lastWidth, rect.Right() - CARET_WIDTH);
    context.Renderer.FillRect(
        {x, top + (lines - 1.0f) * lineHeight, CARET_WIDTH * context.ScaleFactor * scale, lineHeight}, color);
}

float Text::BlockTop(const Rect2D& rect, float scale) const {
    const float height = _layout.Bounds.y * scale;
    // Alignment values are read as a grid of three rows by three columns: 5 is row 1, column 2,
    // the middle right. Reordering the enum would break this and LineLeft.
    const int row = static_cast<int>(_alignment) / 3;
    if (row == 1) return rect.Y + (rect.H - height) * 0.5f;
    if (row == 2) return rect.Y + rect.H - height;
    return rect.Y;
}

float Text::LineLeft(const Rect2D& rect, float width) const {
    const int column = static_cast<int>(_alignment) % 3;
    // Offsets are rounded to whole pixels. A line wider than the rect gets a negative one, and
    // DrawLines cuts what sticks out.
    if (column == 1) return rect.X + std::round((rect.W - width) * 0.5f);
    if (column == 2) return rect.X + std::round(rect.W - width);
    return rect.X;
}

}  // namespace engine
