#include "engine/render/SurfacePainter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "engine/render/SdlPixels.h"
#include "engine/render/TriangleRasterizer.h"

namespace engine {

namespace {

using Rgba = SdlPixels::Rgba;
constexpr Uint32 OPAQUE = SdlPixels::OPAQUE;

// Where the quad's two triangles make an upright rectangle of one colour, SDL's test for drawing
// them as one, with the corners as SDL names them: A top-left, B bottom-right.
struct QuadRect {
    int A;
    int B;
};

int TopLeftOf(const SDL_Vertex q[4], const std::array<int, 3>& k) {
    const SDL_FPoint& p0 = q[k[0]].position;
    const SDL_FPoint& p1 = q[k[1]].position;
    const SDL_FPoint& p2 = q[k[2]].position;
    if (p0.x <= p1.x && p0.y <= p1.y) return p0.x <= p2.x && p0.y <= p2.y ? k[0] : k[2];
    return p1.x <= p2.x && p1.y <= p2.y ? k[1] : k[2];
}

int BottomRightOf(const SDL_Vertex q[4], const std::array<int, 3>& k) {
    const SDL_FPoint& p0 = q[k[0]].position;
    const SDL_FPoint& p1 = q[k[1]].position;
    const SDL_FPoint& p2 = q[k[2]].position;
    if (p0.x >= p1.x && p0.y >= p1.y) return p0.x >= p2.x && p0.y >= p2.y ? k[0] : k[2];
    return p1.x >= p2.x && p1.y >= p2.y ? k[1] : k[2];
}

int OtherThan(const std::array<int, 3>& k, int a, int b) {
    for (const int v : k)
        if (v != a && v != b) return v;
    return k[2];
}

// `corners`: two opposite corners, then a third one.
bool RightAngled(const SDL_Vertex q[4], const std::array<int, 3>& corners) {
    const SDL_FPoint& pa = q[corners[0]].position;
    const SDL_FPoint& pb = q[corners[1]].position;
    const SDL_FPoint& pc = q[corners[2]].position;
    return (pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x);
}

std::uint32_t ColorBits(const SDL_Color& c) {
    return std::uint32_t(c.r) | std::uint32_t(c.g) << 8 | std::uint32_t(c.b) << 16 | std::uint32_t(c.a) << 24;
}

std::optional<QuadRect> UprightRect(const SDL_Vertex q[4]) {
    static constexpr std::array<int, 3> PREVIOUS{0, 1, 2};
    static constexpr std::array<int, 3> CURRENT{0, 2, 3};
    const int a = TopLeftOf(q, CURRENT);
    const int b = BottomRightOf(q, CURRENT);
    const int c = OtherThan(CURRENT, a, b);
    const int c2 = OtherThan(PREVIOUS, a, b);
    if (!RightAngled(q, {a, b, c}) || !RightAngled(q, {a, b, c2})) return std::nullopt;
    const std::uint32_t color = ColorBits(q[a].color);
    if (ColorBits(q[b].color) != color || ColorBits(q[c].color) != color || ColorBits(q[c2].color) != color)
        return std::nullopt;
    return QuadRect{a, b};
}

bool UvInRange(const SDL_Vertex q[4]) {
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint& uv = q[i].tex_coord;
        if (uv.x < 0.0f || uv.y < 0.0f || uv.x > 1.0f || uv.y > 1.0f) return false;
    }
    return true;
}

// SDL_UpperBlit's cut of a copy's destination, and so of its source, to the clip; false when
// nothing is left.
bool CutToClip(SDL_Rect& source, SDL_Rect& destination, const SDL_Rect& clip) {
    int cut = clip.x - destination.x;
    if (cut > 0) {
        source.w -= cut;
        destination.x += cut;
        source.x += cut;
    }
    cut = destination.x + source.w - clip.x - clip.w;
    if (cut > 0) source.w -= cut;
    cut = clip.y - destination.y;
    if (cut > 0) {
        source.h -= cut;
        destination.y += cut;
        source.y += cut;
    }
    cut = destination.y + source.h - clip.y - clip.h;
    if (cut > 0) source.h -= cut;
    return source.w > 0 && source.h > 0;
}

// How one copy lays its pixels over the frame, chosen once for the copy. Unscaled copies without
// modulation take SDL's per-format alpha blits; the others SDL's generated blitters, in the
// cheapest form the copy allows. Opaque() is an opaque source pixel's result, which for
// KeepsOpaque() does not depend on the frame.
struct BlendArgb {
    bool KeepsOpaque() const { return true; }
    Uint32 Opaque(Uint32 src) const { return src; }
    Uint32 operator()(Uint32 dst, Uint32 src) const { return SdlPixels::BlendArgb(dst, src); }
};
struct BlendAbgr {
    bool KeepsOpaque() const { return true; }
    Uint32 Opaque(Uint32 src) const {
        return SdlPixels::Pack(OPAQUE, SdlPixels::Byte(src, 0), SdlPixels::Byte(src, 8),
                               SdlPixels::Byte(src, 16));
    }
    Uint32 operator()(Uint32 dst, Uint32 src) const { return SdlPixels::BlendAbgr(dst, src); }
};
struct BlendTintedWhite {
    Rgba Modulation;
    bool KeepsOpaque() const { return Modulation.A == OPAQUE; }
    Uint32 Opaque(Uint32) const { return SdlPixels::Pack(0, Modulation.R, Modulation.G, Modulation.B); }
    Uint32 operator()(Uint32 dst, Uint32 src) const {
        return SdlPixels::BlendTintedWhite(dst, src >> 24, Modulation);
    }
};
struct BlendAlphaModulated {
    bool Abgr;
    Uint32 AlphaModulation;
    bool KeepsOpaque() const { return AlphaModulation == OPAQUE; }
    Uint32 Opaque(Uint32 src) const { return (Abgr ? BlendAbgr().Opaque(src) : src) & 0x00FFFFFF; }
    Uint32 operator()(Uint32 dst, Uint32 src) const {
        return SdlPixels::BlendAlphaModulated(dst, src, Abgr, AlphaModulation);
    }
};
struct BlendModulated {
    bool Abgr;
    Rgba Modulation;
    bool KeepsOpaque() const { return Modulation.A == OPAQUE; }
    Uint32 Opaque(Uint32 src) const {
        const Rgba s = SdlPixels::Unpack(src, Abgr);
        return SdlPixels::Pack(0, s.R * Modulation.R / 255, s.G * Modulation.G / 255,
                               s.B * Modulation.B / 255);
    }
    Uint32 operator()(Uint32 dst, Uint32 src) const {
        return SdlPixels::BlendModulated(dst, SdlPixels::Unpack(src, Abgr), Modulation);
    }
};

}  // namespace

SurfacePainter::SurfacePainter(SDL_Renderer* renderer, SDL_Surface* target)
    : _renderer(renderer), _target(target) {}

bool SurfacePainter::Usable() const {
    if (!_renderer || !_target || _target->format->format != SDL_PIXELFORMAT_XRGB8888 ||
        SDL_MUSTLOCK(_target) || SDL_GetRenderTarget(_renderer))
        return false;
    SDL_Rect viewport{};
    SDL_RenderGetViewport(_renderer, &viewport);
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
    return viewport.x == 0 && viewport.y == 0 && viewport.w == _target->w && viewport.h == _target->h &&
           scaleX == 1.0f && scaleY == 1.0f;
}

// The surface's clip as SDL's software renderer sets it before each draw: the renderer's clip
// within the viewport, within the surface. Empty when nothing may be drawn.
SDL_Rect SurfacePainter::ClipRect() const {
    const SDL_Rect full{0, 0, _target->w, _target->h};
    if (!SDL_RenderIsClipEnabled(_renderer)) return full;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(_renderer, &clip);
    SDL_Rect inView{};
    SDL_Rect result{};
    if (!SDL_IntersectRect(&full, &clip, &inView) || !SDL_IntersectRect(&inView, &full, &result)) return {};
    return result;
}

void SurfacePainter::Clear(SDL_Color color) {
    const Uint32 value = SdlPixels::Pack(0, color.r, color.g, color.b);
    for (int y = 0; y < _target->h; ++y) std::fill_n(SdlPixels::Row(*_target, y), _target->w, value);
}

SDL_Rect SurfacePainter::FilledArea(const SDL_FRect& rect) const {
    const SDL_Rect whole{int(rect.x), int(rect.y), std::max(int(rect.w), 1), std::max(int(rect.h), 1)};
    const SDL_Rect clip = ClipRect();
    SDL_Rect area{};
    return SDL_IntersectRect(&whole, &clip, &area) ? area : SDL_Rect{0, 0, 0, 0};
}

void SurfacePainter::FillRect(const SDL_FRect& rect, SDL_Color color, SDL_BlendMode blend) {
    const SDL_Rect area = FilledArea(rect);
    if (!SDL_RectEmpty(&area)) FillArea(area, color, blend);
}

// Around what a later draw covers: the rows above and below it, then its sides.
void SurfacePainter::FillArea(const SDL_Rect& area, SDL_Color color, SDL_BlendMode blend) {
    SDL_Rect hidden{};
    if (!SDL_IntersectRect(&area, &_covered, &hidden)) {
        FillRows(area, color, blend);
        return;
    }
    const int right = area.x + area.w;
    const int bottom = area.y + area.h;
    const int hiddenRight = hidden.x + hidden.w;
    const int hiddenBottom = hidden.y + hidden.h;
    FillRows({area.x, area.y, area.w, hidden.y - area.y}, color, blend);
    FillRows({area.x, hiddenBottom, area.w, bottom - hiddenBottom}, color, blend);
    FillRows({area.x, hidden.y, hidden.x - area.x, hidden.h}, color, blend);
    FillRows({hiddenRight, hidden.y, right - hiddenRight, hidden.h}, color, blend);
}

void SurfacePainter::FillRows(const SDL_Rect& area, SDL_Color color, SDL_BlendMode blend) {
    if (area.w <= 0 || area.h <= 0) return;
    if (blend == SDL_BLENDMODE_NONE) {
        const Uint32 value = SdlPixels::Pack(0, color.r, color.g, color.b);
        for (int y = area.y; y < area.y + area.h; ++y)
            std::fill_n(SdlPixels::Row(*_target, y) + area.x, area.w, value);
        return;
    }
    // SDL premultiplies the colour once, then lays it over each pixel.
    const Uint32 a = color.a;
    const Uint32 redBlue = Uint32(color.r * a / 255) << 16 | color.b * a / 255;
    const Uint32 green = color.g * a / 255;
    const Uint32 keep = OPAQUE - a;
    // Most of what a veil covers is runs of one colour (backdrop bands, panels): the last result
    // is reused while the pixels under it repeat.
    for (int y = area.y; y < area.y + area.h; ++y) {
        Uint32* row = SdlPixels::Row(*_target, y) + area.x;
        Uint32 under = ~row[0];
        Uint32 over = 0;
        for (int x = 0; x < area.w; ++x) {
            if (row[x] != under) {
                under = row[x];
                over = SdlPixels::LayOver(under, redBlue, green, keep);
            }
            row[x] = over;
        }
    }
}

std::optional<SurfacePainter::CopyPlan> SurfacePainter::PlanCopy(SDL_Texture* texture,
                                                                 const TexturePixels& texturePixels,
                                                                 const SDL_Rect& source,
                                                                 const SDL_FRect& destination) const {
    const SDL_Surface& pixels = texturePixels.Surface();
    const Uint32 format = pixels.format->format;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &blend);
    if ((format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) ||
        blend != SDL_BLENDMODE_BLEND)
        return std::nullopt;

    // SDL_RenderCopyF: the source cut to the texture, nothing when the destination misses the
    // viewport; the software renderer then cuts the destination to whole pixels.
    const CopyPlan nothing{{0, 0, 0, 0}, {0, 0, 0, 0}, false};
    const SDL_Rect bounds{0, 0, pixels.w, pixels.h};
    SDL_Rect src{};
    if (!SDL_IntersectRect(&source, &bounds, &src)) return nothing;
    const SDL_FRect viewport{0.0f, 0.0f, float(_target->w), float(_target->h)};
    if (!SDL_HasIntersectionF(&destination, &viewport)) return nothing;
    const SDL_Rect dst{int(destination.x), int(destination.y), int(destination.w), int(destination.h)};
    const SDL_Rect clip = ClipRect();
    if (clip.w <= 0 || clip.h <= 0) return nothing;
    const bool scaled = src.w != dst.w || src.h != dst.h;
    SDL_Rect inside{};
    if (scaled) {
        if (!SDL_IntersectRect(&dst, &clip, &inside) || !SDL_RectEquals(&inside, &dst)) return std::nullopt;
        return CopyPlan{src, dst, true};
    }
    // Unscaled, SDL cuts the copy to the clip; scaled, it is drawn only when inside.
    SDL_Rect cutSource = src;
    SDL_Rect cutDestination = dst;
    if (!CutToClip(cutSource, cutDestination, clip)) return nothing;
    return CopyPlan{cutSource, {cutDestination.x, cutDestination.y, cutSource.w, cutSource.h}, false};
}

SDL_Rect SurfacePainter::CopyCoverage(SDL_Texture* texture, const TexturePixels& pixels,
                                      const SDL_Rect& source, const SDL_FRect& destination) const {
    const std::optional<CopyPlan> plan = PlanCopy(texture, pixels, source, destination);
    if (!plan || SDL_RectEmpty(&plan->Destination) || !pixels.Opaque(plan->Source)) return {0, 0, 0, 0};
    return plan->Destination;
}

bool SurfacePainter::Copy(SDL_Texture* texture, const TexturePixels& texturePixels, const SDL_Rect& source,
                          const SDL_FRect& destination) {
    const std::optional<CopyPlan> plan = PlanCopy(texture, texturePixels, source, destination);
    if (!plan) return false;
    if (SDL_RectEmpty(&plan->Destination)) return true;
    const SDL_Rect& src = plan->Source;
    const SDL_Rect& dst = plan->Destination;
    const bool scaled = plan->Scaled;
    // Most copies miss what is covered and take the loop that does not look.
    const bool skips = SDL_HasIntersection(&dst, &_covered);
    auto runs = [&](const auto& columns, const auto& rows, const auto& blendPixel) {
        if (skips)
            CopyRuns<true>(texturePixels, src, dst, columns, rows, blendPixel);
        else
            CopyRuns<false>(texturePixels, src, dst, columns, rows, blendPixel);
    };
    auto copy = [&](const auto& blendPixel) {
        if (scaled)
            runs(SdlPixels::Nearest(src.w, dst.w), SdlPixels::Nearest(src.h, dst.h), blendPixel);
        else
            runs(SdlPixels::Unscaled(), SdlPixels::Unscaled(), blendPixel);
    };
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    const bool abgr = texturePixels.Surface().format->format == SDL_PIXELFORMAT_ABGR8888;
    const bool tinted = (r & g & b) != 0xFF;
    if (!scaled && !tinted && a == 0xFF)
        abgr ? copy(BlendAbgr{}) : copy(BlendArgb{});
    else if (texturePixels.White())
        copy(BlendTintedWhite{{r, g, b, a}});
    else if (!tinted)
        copy(BlendAlphaModulated{abgr, a});
    else
        copy(BlendModulated{abgr, {r, g, b, a}});
    return true;
}

// A copy by the source's runs, each mapped onto the destination through the copy's stepping: nothing
// where the source is clear, the blend where it is translucent, and where it is opaque each
// pixel's result straight away when the frame under it does not matter (one value for a white
// texture). With SKIPS_COVERED, covered pixels are left alone; text has many short runs, so the
// other copies do not look.
template <bool SKIPS_COVERED, class Blend, class Columns, class Rows>
void SurfacePainter::CopyRuns(const TexturePixels& pixels, const SDL_Rect& source,
                              const SDL_Rect& destination, const Columns& columns, const Rows& rows,
                              const Blend& blend) {
    const bool keeps = blend.KeepsOpaque();
    const Uint32 white = blend.Opaque(0xFFFFFFFF);
    // The covered part in the destination's own coordinates.
    const int skipTop = _covered.y - destination.y;
    const int skipBottom = skipTop + _covered.h;
    const int skipFrom = _covered.x - destination.x;
    const int skipTo = skipFrom + _covered.w;
    for (int y = 0; y < destination.h; ++y) {
        const int row = source.y + rows.At(y);
        const Uint32* in = SdlPixels::Row(pixels.Surface(), row) + source.x;
        Uint32* out = SdlPixels::Row(*_target, destination.y + y) + destination.x;
        auto paint = [&](const TexturePixels::Run& run, int from, int to) {
            if (!run.Opaque || !keeps)
                for (int x = from; x < to; ++x) out[x] = blend(out[x], in[columns.At(x)]);
            else if (pixels.White())
                std::fill(out + from, out + to, white);
            else
                for (int x = from; x < to; ++x) out[x] = blend.Opaque(in[columns.At(x)]);
        };
        const bool rowCovered = SKIPS_COVERED && y >= skipTop && y < skipBottom;
        if (!rowCovered) {
            for (const TexturePixels::Run& run : pixels.Runs(row)) {
                const int from = columns.First(run.From - source.x, destination.w);
                if (from == destination.w) break;
                paint(run, from, columns.First(run.To - source.x, destination.w));
            }
            continue;
        }
        if (skipFrom <= 0 && skipTo >= destination.w) continue;
        for (const TexturePixels::Run& run : pixels.Runs(row)) {
            const int from = columns.First(run.From - source.x, destination.w);
            if (from == destination.w) break;
            const int to = columns.First(run.To - source.x, destination.w);
            if (from < skipFrom) paint(run, from, std::min(to, skipFrom));
            if (skipTo < to) paint(run, std::max(from, skipTo), to);
        }
    }
}

void SurfacePainter::FillTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                  SDL_BlendMode blend) {
    TriangleRasterizer(*_target, ClipRect()).Fill(a, b, c, blend);
}

bool SurfacePainter::FillQuad(const SDL_Vertex corners[4], SDL_BlendMode blend, SDL_Texture* texture,
                              const TexturePixels* pixels) {
    if (texture && !pixels) return false;
    if (texture && !UvInRange(corners)) return true;  // SDL refuses to draw it
    const std::optional<QuadRect> rect = UprightRect(corners);
    if (!rect) {
        if (texture) return false;
        FillTriangle(corners[0], corners[1], corners[2], blend);
        FillTriangle(corners[0], corners[2], corners[3], blend);
        return true;
    }
    const SDL_FPoint& topLeft = corners[rect->A].position;
    const SDL_FPoint& bottomRight = corners[rect->B].position;
    const SDL_FRect area{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    const SDL_Color& color = corners[0].color;
    if (texture) {
        const SDL_FPoint& uv0 = corners[rect->A].tex_coord;
        const SDL_FPoint& uv1 = corners[rect->B].tex_coord;
        const SDL_Surface& surface = pixels->Surface();
        SDL_Rect source{int(uv0.x * float(surface.w)), int(uv0.y * float(surface.h)), 0, 0};
        source.w = int(uv1.x * float(surface.w) - float(source.x));
        source.h = int(uv1.y * float(surface.h) - float(source.y));
        if (source.w != 0 && source.h != 0) {
            if (source.w < 0 || source.h < 0) return false;  // SDL flips it
            SDL_SetTextureAlphaMod(texture, color.a);
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            return Copy(texture, *pixels, source, area);
        }
    }
    if (area.w != 0.0f && area.h != 0.0f) FillRect(area, color, SDL_BLENDMODE_BLEND);
    return true;
}

}  // namespace engine
