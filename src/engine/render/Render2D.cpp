/*
 * Draws rectangles, sprites, sliced panels, fills and text through an SDL renderer. Upright fills
 * and copies go to _painter when it is usable and fall back to SDL calls otherwise; free quads,
 * radial sweeps and triangle lists go through SDL_RenderGeometry. Two stacks shape the draws: the
 * top clip is already the intersection of the clips below it, and the top alpha is already the
 * product of the alphas below it. BeginFrame empties both, so it has to run before a frame's first
 * push. Float colours become SDL colours in ToSdl, which applies the alpha stack, so helpers that
 * take an SDL_Color must not apply it again.
 */
#include "engine/render/Render2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextCache.h"

namespace engine {

namespace {

// A starting capacity, not a limit: the scratch vectors still grow for larger triangle lists.
constexpr std::size_t SCRATCH_VERTICES = 64;

Uint8 ToByte(float value) {
    return Uint8(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_FRect ToFRect(const Rect2D& rect) {
    return {rect.X, rect.Y, rect.W, rect.H};
}

// SDL copies from whole source pixels: round the region rather than truncate it.
SDL_Rect WholePixels(const SDL_FRect& source) {
    // The minimum of one pixel keeps thin parts drawable: a width of 0.3 rounds to 0 and is raised
    // to 1. Empty regions therefore have to be rejected before this call, as CopyRegion does.
    return {int(std::lround(source.x)), int(std::lround(source.y)), std::max(1, int(std::lround(source.w))),
            std::max(1, int(std::lround(source.h)))};
}

SDL_FRect SourceOf(const Sprite& sprite) {
    const SDL_Rect& s = sprite.Source();
    return {float(s.x), float(s.y), float(s.w), float(s.h)};
}

// Start direction of a radial sweep, in radians with y down (so growing angles turn clockwise).
float RadialStart(int origin) {
    constexpr float QUARTER = glm::half_pi<float>();
    // The mask wraps any int into the four origins, negative ones included: 4 acts as 0 and -1 as
    // 3.
    switch (origin & 3) {
        case 0:
            return QUARTER;  // bottom
        case 1:
            return 0.0f;  // right
        case 2:
            return 3.0f * QUARTER;  // top
        default:
            return 2.0f * QUARTER;  // left
    }
}

// The revealed part of a horizontal or vertical fill in unit coordinates (y down); all of it for
// any other method.
Rect2D FilledUnitPart(FillMethod method, int origin, float amount) {
    Rect2D part{0.0f, 0.0f, 1.0f, 1.0f};
    // With amount 0.25, a horizontal fill from the right gives X = 0.75 and W = 0.25. An origin
    // other than 1 counts as 0. Radial fills get here only at amount 1, where the whole square is
    // the right answer.
    const float cut = 1.0f - amount;
    if (method == FillMethod::Horizontal) {
        if (origin == 1) part.X = cut;  // from the right: keep the right part
        part.W = amount;
    } else if (method == FillMethod::Vertical) {
        if (origin != 1) part.Y = cut;  // from the bottom: keep the lower part (y grows down)
        part.H = amount;
    }
    return part;
}

// Only drawn borders are scaled; the source borders stay in texture pixels, so a scale of 2 draws
// an 8-pixel border 16 pixels wide.
SpriteBorders Scaled(const SpriteBorders& b, float scale) {
    return {b.Left * scale, b.Top * scale, b.Right * scale, b.Bottom * scale};
}

// Borders that do not fit shrink together so opposite corners stay alike.
SpriteBorders FitBorders(SpriteBorders b, float width, float height) {
    // Borders of 30 and 10 in a width of 20 are halved to 15 and 5, which leaves a middle column
    // of zero width. The test for a positive sum keeps the division from meeting zero. Each axis
    // is fitted on its own.
    if (b.Left + b.Right > width && b.Left + b.Right > 0.0f) {
        const float k = width / (b.Left + b.Right);
        b.Left *= k;
        b.Right *= k;
    }
    if (b.Top + b.Bottom > height && b.Top + b.Bottom > 0.0f) {
        const float k = height / (b.Top + b.Bottom);
        b.Top *= k;
        b.Bottom *= k;
    }
    return b;
}

// A unit-space part of the sprite as normalised texture coordinates.
Rect2D UvOf(const Sprite& sprite, const Rect2D& part) {
    // A size of at least 1 avoids dividing by zero. For a source at x 32, 16 wide, in a 64-pixel
    // texture, the right half starts at (32 + 8) / 64 = 0.625 and is 8 / 64 = 0.125 wide.
    const glm::vec2 size = glm::max(glm::vec2(sprite.TextureSize()), glm::vec2(1.0f));
    const SDL_Rect& s = sprite.Source();
    return {(float(s.x) + float(s.w) * part.X) / size.x, (float(s.y) + float(s.h) * part.Y) / size.y,
            float(s.w) * part.W / size.x, float(s.h) * part.H / size.y};
}

// A 4x4 grid of vertices, row by row, as nine quads that share their diagonals.
constexpr std::array<int, 54> NinePatchIndices() {
    // Nine cells of two triangles need 54 indices. The cell at row 1, column 2 has its top-left
    // vertex at 6 and yields 6, 7, 11 and 6, 11, 10. DrawNinePatch must store its vertices in the
    // same row * 4 + col order.
    std::array<int, 54> indices{};
    std::size_t i = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const int tl = row * 4 + col;
            for (const int corner : {tl, tl + 1, tl + 5, tl, tl + 5, tl + 4}) indices[i++] = corner;
        }
    }
    return indices;
}
constexpr std::array<int, 54> NINE_PATCH_INDICES = NinePatchIndices();

// Corners run top-left, top-right, bottom-right, bottom-left; the two triangles share the diagonal
// from 0 to 2.
constexpr std::array<int, 6> QUAD_INDICES{0, 1, 2, 0, 2, 3};

// Where a ray from the centre of the [-1, 1] square leaves it.
glm::vec2 SquareEdge(float angle) {
    // Dividing by the larger component puts it at 1 or -1: 0 degrees gives (1, 0) and 45 degrees
    // gives (1, 1). Sine and cosine are never both zero, so the divisor is positive.
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

}  // namespace

// The SDL renderer is held as a plain pointer and not destroyed here, so it must stay valid for as
// long as this object draws. Reserving the stacks and scratch vectors now spares ordinary frames
// the allocations.
Render2D::Render2D(SDL_Renderer* renderer, std::filesystem::path spritesRoot, SDL_Surface* pixels)
    : _renderer(renderer),
      _painter(renderer, pixels),
      _text(std::make_unique<TextCache>(renderer)),
      _sprites(std::make_unique<SpriteLibrary>(renderer, std::move(spritesRoot))) {
    _clips.reserve(16);
    _alphas.reserve(16);
    _vertices.reserve(SCRATCH_VERTICES);
    _indices.reserve(SCRATCH_VERTICES * 3);
}

// Defined here, where TextCache and SpriteLibrary are complete types, as deleting them through
// unique_ptr requires.
Render2D::~Render2D() = default;

glm::ivec2 Render2D::OutputSize() const {
    // The zeros remain as the result when SDL cannot write a size.
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {w, h};
}

// Clearing the stacks keeps a push without its pop in one frame from affecting the next. SDL's own
// clip is reset as well, because emptying _clips does not reach it.
void Render2D::BeginFrame() {
    _clips.clear();
    _alphas.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void Render2D::Clear(const glm::vec4& color) {
    // Converted without ToSdl, so a pushed alpha does not fade the background.
    const SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    if (_painter.Usable())
        _painter.Clear(c);
    else
        SDL_RenderClear(_renderer);
}

SDL_Color Render2D::ToSdl(const glm::vec4& color) const {
    // An alpha of 0.5 under a pushed alpha of 0.5 gives 0.25, stored as 64.
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a * Alpha())};
}

bool Render2D::Culled(const Rect2D& rect) const {
    // An empty clip is caught by the second test: intersecting with it has no area, so draws that
    // ask here stop although SDL was never given that clip.
    if (rect.IsEmpty()) return true;
    return HasClip() && Rect2D::Intersect(_clips.back(), rect).IsEmpty();
}

void Render2D::FillRect(const Rect2D& rect, const glm::vec4& color) {
    if (Culled(rect)) return;
    const SDL_Color c = ToSdl(color);
    // Tested after rounding, so an alpha below about 0.002 also ends the draw.
    if (c.a == 0) return;
    // Opaque fills replace: a software renderer then writes rows instead of blending each pixel.
    const SDL_BlendMode blend = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(_renderer, blend);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    const SDL_FRect r = ToFRect(rect);
    if (_painter.Usable())
        _painter.FillRect(r, c, blend);
    else
        SDL_RenderFillRectF(_renderer, &r);
}

void Render2D::DrawRect(const Rect2D& rect, const glm::vec4& color, float thickness) {
    // Limiting the thickness to half of each side keeps opposite edges from overlapping: a 100 by
    // 40 frame with thickness 30 uses 20, and its top and bottom strips fill it completely.
    const float t = std::min({thickness, rect.W * 0.5f, rect.H * 0.5f});
    FillRect({rect.X, rect.Y, rect.W, t}, color);
    FillRect({rect.X, rect.Bottom() - t, rect.W, t}, color);
    // The side strips start below the top one and end above the bottom one, so a translucent frame
    // does not blend its corners twice. When no height is left, FillRect drops them as empty.
    FillRect({rect.X, rect.Y + t, t, rect.H - 2.0f * t}, color);
    FillRect({rect.Right() - t, rect.Y + t, t, rect.H - 2.0f * t}, color);
}

void Render2D::FillRoundedRect(const Rect2D& area, float radius, const glm::vec4& color) {
    // Whole pixels, so the corners and fills tile without seams or overlaps.
    const float left = std::round(area.X);
    const float top = std::round(area.Y);
    // Edges are rounded, not sizes, so panels that share an edge still meet: 10.4 to 20.6 becomes
    // 10 to 21, a width of 11.
    const Rect2D rect{left, top, std::round(area.Right()) - left, std::round(area.Bottom()) - top};
    const float limit = std::min(rect.W, rect.H) * 0.5f;
    // The radius stops at half the shorter side. A 40 by 20 panel asked for radius 30 gets 10,
    // which makes its ends round.
    const int r = int(std::lround(std::min(radius, limit)));
    if (r < 1) {
        FillRect(rect, color);
        return;
    }
    if (Culled(rect)) return;
    // Anti-aliased corners from the shared quarter-disc texture, the cross between them as plain
    // fills (the cheapest pixels there are).
    const float k = float(r);
    const Sprite& corner = _sprites->RoundedRect(r);
    // False means the colour is fully transparent, in which case the fills below would draw
    // nothing either.
    if (!PrepareTexture(corner.Texture(), color)) return;
    const SDL_FRect s = SourceOf(corner);
    // Offset of the right and lower corner pieces, counted back from the far edge of the source
    // region; one offset serves both axes.
    const float far = s.w - k;
    CopyRegion(corner, {s.x, s.y, k, k}, {rect.X, rect.Y, k, k});
    CopyRegion(corner, {s.x + far, s.y, k, k}, {rect.Right() - k, rect.Y, k, k});
    CopyRegion(corner, {s.x, s.y + far, k, k}, {rect.X, rect.Bottom() - k, k, k});
    CopyRegion(corner, {s.x + far, s.y + far, k, k}, {rect.Right() - k, rect.Bottom() - k, k, k});
    // The middle band takes the full height and the two side strips only the part between corners,
    // so each piece covers its own area and a translucent panel keeps one even tone.
    FillRect({rect.X + k, rect.Y, rect.W - 2.0f * k, rect.H}, color);
    FillRect({rect.X, rect.Y + k, k, rect.H - 2.0f * k}, color);
    FillRect({rect.Right() - k, rect.Y + k, k, rect.H - 2.0f * k}, color);
}

// The caller sets colour and alpha with PrepareTexture first, since the copy itself takes no
// colour. Empty regions are normal here, for example the middle cells of a panel whose borders
// meet.
void Render2D::CopyRegion(const Sprite& sprite, const SDL_FRect& source, const SDL_FRect& destination) {
    if (destination.w <= 0.0f || destination.h <= 0.0f || source.w <= 0.0f || source.h <= 0.0f) return;
    Copy(sprite.Texture(), sprite.Pixels(), WholePixels(source), destination);
}

void Render2D::Copy(SDL_Texture* texture, const TexturePixels* pixels, const SDL_Rect& source,
                    const SDL_FRect& destination) {
    // _painter.Copy may decline by returning false, and SDL then draws the same region, so the
    // image appears either way.
    if (pixels && _painter.Usable() && _painter.Copy(texture, *pixels, source, destination)) return;
    SDL_RenderCopyF(_renderer, texture, &source, &destination);
}

// The modulation stays on the texture after a draw, so it is set anew before each copy, even for
// white. False tells the caller to skip a fully transparent draw.
bool Render2D::PrepareTexture(SDL_Texture* texture, const glm::vec4& color) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return false;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    return true;
}

void Render2D::DrawSprite(const Sprite& sprite, const Rect2D& rect, const glm::vec4& color) {
    // The order matters: the sprite is checked before its texture is touched, and the texture is
    // changed only when something will be drawn.
    if (!sprite || Culled(rect) || !PrepareTexture(sprite.Texture(), color)) return;
    CopyRegion(sprite, SourceOf(sprite), ToFRect(rect));
}

void Render2D::DrawSpriteFilled(const Sprite& sprite, const Rect2D& rect, const glm::vec4& color,
                                FillMethod method, int origin, float amount, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f || !sprite || Culled(rect)) return;
    // A complete sweep covers the whole rectangle, so it takes the plain copy below instead of a
    // triangle fan.
    if (method == FillMethod::Radial360 && amount < 1.0f) {
        DrawRadialFill(sprite, ScreenQuad::FromRect(rect), color, origin, amount, clockwise);
        return;
    }
    if (!PrepareTexture(sprite.Texture(), color)) return;
    const Rect2D part = FilledUnitPart(method, origin, amount);
    const SDL_FRect s = SourceOf(sprite);
    const SDL_FRect d = ToFRect(rect);
    // The same unit part is cut from source and destination, so the image is uncovered, not
    // squeezed. At amount 0.25 from the right, a sprite drawn 100 wide shows its last quarter in
    // the last 25 pixels.
    CopyRegion(sprite, {s.x + s.w * part.X, s.y + s.h * part.Y, s.w * part.W, s.h * part.H},
               {d.x + d.w * part.X, d.y + d.h * part.Y, d.w * part.W, d.h * part.H});
}

// Follows the upright overload, but cuts the part from the quad and its texture coordinates.
// PrepareTexture is not needed, because SDL_RenderGeometry takes its colour from the vertices.
void Render2D::DrawSpriteFilled(const Sprite& sprite, const ScreenQuad& quad, const glm::vec4& color,
                                FillMethod method, int origin, float amount, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f || !sprite || Culled(quad)) return;
    if (method == FillMethod::Radial360 && amount < 1.0f) {
        DrawRadialFill(sprite, quad, color, origin, amount, clockwise);
        return;
    }
    const Rect2D part = FilledUnitPart(method, origin, amount);
    DrawQuad(quad.Part(part).Corners().data(), UvOf(sprite, part), sprite.Texture(), color);
}

// Builds a triangle fan around the quad's centre. Half a clockwise sweep from the top runs from
// 270 to 450 degrees and passes the corners at 315 and 405, so the outline is top middle, top
// right, bottom right, bottom middle: three triangles. Callers have already ruled out an empty
// sprite and an amount of 0 or 1.
void Render2D::DrawRadialFill(const Sprite& sprite, const ScreenQuad& quad, const glm::vec4& color,
                              int origin, float amount, bool clockwise) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    const float start = RadialStart(origin);
    const float sweep = glm::two_pi<float>() * amount * (clockwise ? 1.0f : -1.0f);

    // Fan vertices on the square's edge: the sweep's ends and every corner it passes, so the
    // covered area is exact and not cut across the corners.
    std::array<float, 6> angles{};
    std::size_t count = 0;
    angles[count++] = start;
    const float step = glm::half_pi<float>();
    const float quarterPi = glm::quarter_pi<float>();
    // Corners are tried over several turns because start plus sweep can go below 0 or beyond a
    // full circle. The limit on count keeps the last place free for the end angle.
    for (int k = -8; k <= 8 && count < angles.size() - 1; ++k) {
        const float corner = quarterPi + step * float(k);
        const float along = (corner - start) * (clockwise ? 1.0f : -1.0f);
        // Strict comparisons leave out a corner that coincides with either end of the sweep, which
        // would only add a triangle without area.
        if (along > 0.0f && along < std::abs(sweep)) angles[count++] = corner;
    }
    // The corners came in rising order; a counter-clockwise sweep meets them falling.
    if (!clockwise) std::reverse(angles.begin() + 1, angles.begin() + count);
    angles[count++] = start + sweep;

    const glm::vec2 texSize = glm::max(glm::vec2(sprite.TextureSize()), glm::vec2(1.0f));
    const SDL_FRect src = SourceOf(sprite);
    auto vertexAt = [&](glm::vec2 unit) {
        // Maps -1..1 to 0..1. Position and texture coordinate come from the same t, so the image
        // stays fixed to the quad while the sweep moves.
        const glm::vec2 t = (unit + 1.0f) * 0.5f;
        const glm::vec2 p = quad.At(t);
        SDL_Vertex v;
        v.position = {p.x, p.y};
        v.color = c;
        v.tex_coord = {(src.x + t.x * src.w) / texSize.x, (src.y + t.y * src.h) / texSize.y};
        return v;
    };
    _vertices.clear();
    _indices.clear();
    _vertices.push_back(vertexAt({0.0f, 0.0f}));
    for (std::size_t i = 0; i < count; ++i) _vertices.push_back(vertexAt(SquareEdge(angles[i])));
    // Vertex 0 is the centre; each neighbouring pair on the edge closes a triangle with it, and
    // the last vertex is not joined back to the first.
    for (int i = 1; i + 1 < int(_vertices.size()); ++i) {
        _indices.push_back(0);
        _indices.push_back(i);
        _indices.push_back(i + 1);
    }
    SDL_RenderGeometry(_renderer, sprite.Texture(), _vertices.data(), int(_vertices.size()), _indices.data(),
                       int(_indices.size()));
}

void Render2D::DrawSliced(const Sprite& sprite, const Rect2D& rect, const glm::vec4& color,
                          float borderScale) {
    DrawSliced(sprite, rect, Scaled(sprite.Borders(), borderScale), color);
}

void Render2D::DrawSliced(const Sprite& sprite, const ScreenQuad& quad, const glm::vec4& color,
                          float borderScale) {
    // A transparent colour is not tested here; DrawNinePatch returns on it.
    if (!sprite || Culled(quad)) return;
    DrawNinePatch(sprite, sprite.Borders(), quad, Scaled(sprite.Borders(), borderScale), ToSdl(color));
}

void Render2D::FillRoundedRect(const ScreenQuad& quad, float radius, const glm::vec4& color) {
    const float limit = std::min(quad.Width(), quad.Height()) * 0.5f;
    const int r = int(std::lround(std::min(radius, limit)));
    if (r < 1) {
        // Without a texture the coordinates have no effect, so the full unit square is passed just
        // to fill the argument.
        DrawQuad(quad.Corners().data(), Rect2D{0.0f, 0.0f, 1.0f, 1.0f}, nullptr, color);
        return;
    }
    if (Culled(quad)) return;
    // The same quarter discs as the upright panel, stretched over the quad as a 9-slice.
    const Sprite& corner = _sprites->RoundedRect(r);
    const float k = float(r);
    DrawNinePatch(corner, corner.Borders(), quad, SpriteBorders{k, k, k, k}, ToSdl(color));
}

// Draws all nine cells as one mesh of sixteen shared vertices, so neighbouring cells meet exactly
// even on a turned quad. `source` is in texture pixels and `destination` in screen pixels; the
// colour already includes the alpha stack.
void Render2D::DrawNinePatch(const Sprite& sprite, const SpriteBorders& source, const ScreenQuad& quad,
                             SpriteBorders destination, const SDL_Color& color) {
    const float width = quad.Width();
    const float height = quad.Height();
    // The sizes are divisors below, so a flat quad has to leave here.
    if (color.a == 0 || width <= 0.0f || height <= 0.0f) return;
    destination = FitBorders(destination, width, height);
    const glm::vec2 texSize = glm::max(glm::vec2(sprite.TextureSize()), glm::vec2(1.0f));
    const SDL_FRect s = SourceOf(sprite);
    const std::array<float, 4> u{s.x, s.x + source.Left, s.x + s.w - source.Right, s.x + s.w};
    const std::array<float, 4> v{s.y, s.y + source.Top, s.y + s.h - source.Bottom, s.y + s.h};
    // Grid lines as fractions of the quad: borders of 20 on a width of 200 give 0, 0.1, 0.9 and 1.
    const std::array<float, 4> across{0.0f, destination.Left / width, 1.0f - destination.Right / width, 1.0f};
    const std::array<float, 4> down{0.0f, destination.Top / height, 1.0f - destination.Bottom / height, 1.0f};
    std::array<SDL_Vertex, 16> vertices{};
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::size_t col = 0; col < 4; ++col) {
            const glm::vec2 p = quad.At({across[col], down[row]});
            vertices[row * 4 + col] = {{p.x, p.y}, color, {u[col] / texSize.x, v[row] / texSize.y}};
        }
    }
    DrawGeometry(sprite.Texture(), vertices.data(), int(vertices.size()), NINE_PATCH_INDICES.data(),
                 int(NINE_PATCH_INDICES.size()));
}

// Draws each cell as its own copy, which lets upright panels go through _painter. Corners keep
// their fitted border size while the edges and the middle stretch to fill the rest.
void Render2D::DrawSliced(const Sprite& sprite, const Rect2D& rect, const SpriteBorders& destination,
                          const glm::vec4& color) {
    if (!sprite || Culled(rect) || !PrepareTexture(sprite.Texture(), color)) return;
    const SpriteBorders& source = sprite.Borders();
    const SpriteBorders fitted = FitBorders(destination, rect.W, rect.H);
    const float left = fitted.Left, right = fitted.Right, top = fitted.Top, bottom = fitted.Bottom;
    const SDL_FRect s = SourceOf(sprite);
    const std::array<float, 4> sx{s.x, s.x + source.Left, s.x + s.w - source.Right, s.x + s.w};
    const std::array<float, 4> sy{s.y, s.y + source.Top, s.y + s.h - source.Bottom, s.y + s.h};
    // For a rectangle at 0, 100 wide, with borders of 10, the column edges are 0, 10, 90 and 100.
    const std::array<float, 4> dx{rect.X, rect.X + left, rect.Right() - right, rect.Right()};
    const std::array<float, 4> dy{rect.Y, rect.Y + top, rect.Bottom() - bottom, rect.Bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_FRect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            CopyRegion(sprite, src, dst);
        }
    }
}

void Render2D::DrawText(const TextLayout& layout, const Rect2D& rect, const glm::vec4& color,
                        TextAlignment alignment) {
    if (layout.IsEmpty() || rect.W <= 0.0f) return;
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    // The alignment value counts three columns per row: 5 gives row 1 and, in DrawLine, column 2,
    // which is centred vertically and flush right.
    const int row = static_cast<int>(alignment) / 3;
    float y = rect.Y;
    if (row == 1) y += (rect.H - layout.Bounds.y) * 0.5f;
    if (row == 2) y += rect.H - layout.Bounds.y;
    for (const TextLine& line : layout.Lines) {
        // Only the drawn position is rounded; y itself keeps its fraction, so errors do not add
        // up. A line height of 18.4 from 0 puts lines at 0, 18, 37 and 55.
        DrawLine(line, *layout.TextFont, rect, std::round(y), c, alignment);
        y += layout.LineHeight;
    }
}

// Draws the text as a single line without wrapping and aligns it by the font's line height. A font
// that cannot be had draws nothing.
void Render2D::DrawText(std::string_view text, FontStyle style, int pixelSize, const Rect2D& rect,
                        const glm::vec4& color, TextAlignment alignment) {
    Font* font = _text->GetFont(style, pixelSize);
    if (!font || text.empty()) return;
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    const float lineHeight = font->LineHeight();
    const int row = static_cast<int>(alignment) / 3;
    float y = rect.Y;
    if (row == 1) y += (rect.H - lineHeight) * 0.5f;
    if (row == 2) y += rect.H - lineHeight;
    // Reusing the member keeps its string capacity between calls.
    _line.Text.assign(text);
    DrawLine(_line, *font, rect, std::round(y), c, alignment);
}

// Cut at the rectangle's left and right edges; lines may overflow it vertically.
void Render2D::DrawLine(const TextLine& line, Font& font, const Rect2D& rect, float y, const SDL_Color& color,
                        TextAlignment alignment) {
    const TextTexture* texture = _text->Texture(line.Text, font);
    if (!texture) return;
    const int column = static_cast<int>(alignment) % 3;
    const float width = float(texture->Width);
    float x = rect.X;
    if (column == 1) x += std::round((rect.W - width) * 0.5f);
    if (column == 2) x += std::round(rect.W - width);
    // Text 80 wide, centred in a rectangle at 100 that is 50 wide, starts at x = 85. It is cut to
    // 100..150, so the source starts 15 pixels in and is 50 wide.
    const float left = std::max(x, rect.X);
    const float right = std::min(x + width, rect.Right());
    if (right <= left) return;
    const Rect2D destination{left, y, right - left, float(texture->Height)};
    if (Culled(destination)) return;
    const SDL_Rect src{int(left - x), 0, int(right - left), texture->Height};
    // The destination takes its width from the truncated source width, so glyphs are copied one to
    // one and not stretched by a fraction of a pixel.
    DrawTextTexture(*texture, src, {left, y, float(src.w), float(texture->Height)}, color);
}

void Render2D::DrawTextTexture(const TextTexture& texture, const SDL_Rect& source,
                               const SDL_FRect& destination, const SDL_Color& color) {
    // The colour arrives with the alpha stack applied, so it goes straight to the texture and not
    // through PrepareTexture, which would apply it again.
    SDL_SetTextureColorMod(texture.Texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture.Texture, color.a);
    Copy(texture.Texture, texture.Pixels.get(), source, destination);
}

void Render2D::DrawTextTexture(const TextTexture& texture, const SDL_Rect& source,
                               const ScreenQuad& destination, const SDL_Color& color) {
    if (color.a == 0 || texture.Width <= 0 || texture.Height <= 0 || Culled(destination)) return;
    const glm::vec2 size{float(texture.Width), float(texture.Height)};
    // A source starting 20 pixels into a texture 80 wide begins at 0.25.
    const Rect2D uv{float(source.x) / size.x, float(source.y) / size.y, float(source.w) / size.x,
                    float(source.h) / size.y};
    // Goes to SubmitQuad, not DrawQuad, because the colour is already converted.
    SubmitQuad(destination.Corners().data(), uv, texture.Texture, color);
}

void Render2D::DrawQuad(const glm::vec2 corners[4], const Rect2D& uv, SDL_Texture* texture,
                        const glm::vec4& color) {
    // Only an empty clip is tested, not the quad's bounds; SDL trims whatever lies outside a clip
    // that has area.
    if (!HasVisibleClip()) return;
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    SubmitQuad(corners, uv, texture, c);
}

void Render2D::DrawQuad(const glm::vec2 corners[4], const Sprite& sprite, const glm::vec4& color) {
    if (!sprite) return;
    DrawQuad(corners, UvOf(sprite, Rect2D{0.0f, 0.0f, 1.0f, 1.0f}), sprite.Texture(), color);
}

// Performs no checks of its own: callers have already dealt with transparent colours and an empty
// clip.
void Render2D::SubmitQuad(const glm::vec2 corners[4], const Rect2D& uv, SDL_Texture* texture,
                          const SDL_Color& color) {
    const std::array<glm::vec2, 4> uvs{glm::vec2{uv.X, uv.Y}, glm::vec2{uv.Right(), uv.Y},
                                       glm::vec2{uv.Right(), uv.Bottom()}, glm::vec2{uv.X, uv.Bottom()}};
    std::array<SDL_Vertex, 4> vertices{};
    for (std::size_t i = 0; i < 4; ++i)
        vertices[i] = {{corners[i].x, corners[i].y}, color, {uvs[i].x, uvs[i].y}};
    DrawGeometry(texture, vertices.data(), int(vertices.size()), QUAD_INDICES.data(),
                 int(QUAD_INDICES.size()));
}

void Render2D::DrawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount) {
    // An opaque FillRect leaves the renderer's blend mode at NONE, which would make untextured
    // translucent geometry overwrite what is below it.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, texture, vertices, vertexCount, indices, indexCount);
}

void Render2D::DrawTriangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                             SDL_Texture* texture) {
    if (vertexCount <= 0 || !HasVisibleClip()) return;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    const float alpha = Alpha();
    if (alpha >= 1.0f) {
        SDL_RenderGeometry(_renderer, texture, vertices, vertexCount, indices, indexCount);
        return;
    }
    // The caller's vertices are const, so a pushed alpha is applied to a scratch copy: a vertex
    // alpha of 200 under 0.5 becomes 100. The indices stay valid because the order is unchanged.
    _vertices.assign(vertices, vertices + vertexCount);
    for (SDL_Vertex& v : _vertices) v.color.a = Uint8(std::lround(float(v.color.a) * alpha));
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), vertexCount, indices, indexCount);
}

SDL_Rect Render2D::FillCoverage(const Rect2D& rect, const glm::vec4& color) const {
    // Repeats FillRect's own conditions and reports an empty area unless the fill would be opaque
    // and go through _painter. A change to when or how FillRect draws has to be made here too.
    if (Culled(rect) || ToSdl(color).a != 255 || !_painter.Usable()) return {0, 0, 0, 0};
    return _painter.FilledArea(ToFRect(rect));
}

SDL_Rect Render2D::SpriteCoverage(const Sprite& sprite, const Rect2D& rect, const glm::vec4& color) const {
    const SDL_FRect source = SourceOf(sprite);
    // Mirrors the path of DrawSprite, including the pixel data that Copy needs before it tries
    // _painter and the empty source that CopyRegion skips. WholePixels is applied as in the draw,
    // so both work from the same source region.
    if (!sprite || !sprite.Pixels() || Culled(rect) || ToSdl(color).a != 255 || !_painter.Usable() ||
        source.w <= 0.0f || source.h <= 0.0f)
        return {0, 0, 0, 0};
    return _painter.CopyCoverage(sprite.Texture(), *sprite.Pixels(), WholePixels(source), ToFRect(rect));
}

bool Render2D::HasVisibleClip() const {
    // Having no clip counts as visible; only a current clip without area hides everything.
    return !HasClip() || !_clips.back().IsEmpty();
}

void Render2D::PushClip(const Rect2D& rect) {
    // Storing the intersection means a nested clip can never widen its parent, and only the top
    // entry needs testing: 0..100 followed by 50..150 leaves 50..100.
    _clips.push_back(HasClip() ? Rect2D::Intersect(_clips.back(), rect) : rect);
    ApplyClip();
}

void Render2D::PopClip() {
    // A pop without a matching push is ignored. Otherwise the enclosing clip has to be sent again,
    // since SDL holds just one.
    if (_clips.empty()) return;
    _clips.pop_back();
    ApplyClip();
}

const Rect2D& Render2D::CurrentClip() const {
    // Static, so the returned reference stays valid. The same zero size can also be a real, empty
    // clip, so ask HasClip to tell them apart. A reference to the stack's top lasts only until the
    // next push or pop.
    static const Rect2D NONE{};
    return HasClip() ? _clips.back() : NONE;
}

// SDL clips to whole pixels; an empty clip is not sent (SDL would read it as "no clip") and
// every draw checks for it instead.
void Render2D::ApplyClip() {
    if (!HasClip()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const Rect2D& clip = _clips.back();
    const int left = int(std::lround(clip.X));
    const int top = int(std::lround(clip.Y));
    // Width and height come from the rounded edges, as in FillRoundedRect, so a clip and a panel
    // with the same bounds end on the same pixels.
    const SDL_Rect r{left, top, int(std::lround(clip.Right())) - left, int(std::lround(clip.Bottom())) - top};
    if (r.w > 0 && r.h > 0) SDL_RenderSetClipRect(_renderer, &r);
}

void Render2D::PushAlpha(float alpha) {
    // Stores the running product, so a draw reads one value however deep the nesting: 0.5 inside
    // 0.5 is 0.25. Clamping keeps a nested alpha from brightening its parent.
    _alphas.push_back(Alpha() * std::clamp(alpha, 0.0f, 1.0f));
}

void Render2D::PopAlpha() {
    // An extra pop does nothing, as with PopClip.
    if (!_alphas.empty()) _alphas.pop_back();
}

}  // namespace engine
