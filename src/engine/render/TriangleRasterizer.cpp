#include "engine/render/TriangleRasterizer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/render/SdlPixels.h"

namespace engine {

namespace {

// SDL rasterises triangles on vertices cut to whole pixels, then doubled: one bit below the pixel
// so that pixel centres fall on the grid.
constexpr int FIXED_BITS = 1;

struct Fixed {
    int X;
    int Y;
};

Fixed ToFixed(const SDL_FPoint& p) {
    return {int(p.x) << FIXED_BITS, int(p.y) << FIXED_BITS};
}

int Cross(const Fixed& a, const Fixed& b, int x, int y) {
    return (b.X - a.X) * (y - a.Y) - (b.Y - a.Y) * (x - a.X);
}

// The top-left fill rule: pixels on a right or bottom edge belong to the neighbour.
int EdgeBias(const Fixed& a, const Fixed& b, bool clockwise) {
    const bool topLeft =
        clockwise ? (a.Y == b.Y && a.X < b.X) || b.Y < a.Y : (a.Y == b.Y && b.X < a.X) || a.Y < b.Y;
    return topLeft ? 0 : -1;
}

SDL_Rect FixedBounds(const std::array<Fixed, 3>& p) {
    const int minX = std::min({p[0].X, p[1].X, p[2].X});
    const int maxX = std::max({p[0].X, p[1].X, p[2].X});
    const int minY = std::min({p[0].Y, p[1].Y, p[2].Y});
    const int maxY = std::max({p[0].Y, p[1].Y, p[2].Y});
    return {minX >> FIXED_BITS, minY >> FIXED_BITS, (maxX - minX) >> FIXED_BITS, (maxY - minY) >> FIXED_BITS};
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// floor(n / d) and its remainder for a numerator that grows by a fixed step: exact without a
// division per step.
struct FloorStep {
    std::int64_t Quotient = 0;
    std::int64_t Remainder = 0;
    std::int64_t Divisor = 1;
    std::int64_t StepQuotient = 0;
    std::int64_t StepRemainder = 0;

    FloorStep() = default;
    FloorStep(std::int64_t numerator, std::int64_t step, std::int64_t divisor) : Divisor(divisor) {
        Split(numerator, Quotient, Remainder);
        Split(step, StepQuotient, StepRemainder);
    }
    // A constant: the quotient `value` whatever the step.
    static FloorStep Constant(std::int64_t value) {
        FloorStep constant;
        constant.Quotient = value;
        return constant;
    }
    void Next() {
        Quotient += StepQuotient;
        Remainder += StepRemainder;
        if (Remainder >= Divisor) {
            Remainder -= Divisor;
            ++Quotient;
        }
    }

private:
    void Split(std::int64_t n, std::int64_t& quotient, std::int64_t& remainder) const {
        quotient = n / Divisor;
        remainder = n % Divisor;
        if (remainder < 0) {
            remainder += Divisor;
            --quotient;
        }
    }
};

// The barycentric walk of one triangle over its clipped bounds, as SDL steps it: edge functions
// for the pixel centres of the first row, advanced by constant steps.
struct TriangleWalk {
    std::array<int, 3> Row{};
    std::array<int, 3> StepX{};
    std::array<int, 3> StepY{};
    std::array<int, 3> Bias{};
    int Area = 0;

    TriangleWalk(const std::array<Fixed, 3>& p, int area, const SDL_Rect& bounds) {
        const bool clockwise = area > 0;
        const int sign = clockwise ? 1 : -1;
        Area = std::abs(area);
        const int x = (bounds.x << FIXED_BITS) + (1 << FIXED_BITS) / 2;
        const int y = (bounds.y << FIXED_BITS) + (1 << FIXED_BITS) / 2;
        for (int k = 0; k < 3; ++k) {
            const Fixed& from = p[std::size_t((k + 1) % 3)];
            const Fixed& to = p[std::size_t((k + 2) % 3)];
            Row[std::size_t(k)] = sign * Cross(from, to, x, y);
            StepX[std::size_t(k)] = sign * ((from.Y - to.Y) << FIXED_BITS);
            StepY[std::size_t(k)] = sign * ((to.X - from.X) << FIXED_BITS);
            Bias[std::size_t(k)] = EdgeBias(from, to, clockwise);
        }
    }

    // The pixels of a row whose edge functions, biased, are all non-negative: [From, To) of
    // [0, width). Each edge with a slope bounds the run on one side at floor(value / |slope|),
    // followed from row to row exactly rather than found by testing pixels.
    struct Span {
        int From;
        int To;
    };
    class Rows {
    public:
        Rows(const TriangleWalk& walk, int width) : _walk(walk), _width(width) {
            for (std::size_t k = 0; k < 3; ++k) {
                _value[k] = walk.Row[k] + walk.Bias[k];
                if (walk.StepX[k] != 0)
                    _bound[k] = FloorStep(_value[k], walk.StepY[k], std::abs(walk.StepX[k]));
            }
        }
        Span Current() const {
            std::int64_t from = 0;
            std::int64_t to = _width;
            for (std::size_t k = 0; k < 3; ++k) {
                const int step = _walk.StepX[k];
                if (step > 0) from = std::max(from, -_bound[k].Quotient);
                if (step < 0) to = std::min(to, _bound[k].Quotient + 1);
                if (step == 0 && _value[k] < 0) to = 0;
            }
            return {int(from), int(std::max(from, to))};
        }
        void Next() {
            for (std::size_t k = 0; k < 3; ++k) {
                _value[k] += _walk.StepY[k];
                _bound[k].Next();
            }
        }

    private:
        const TriangleWalk& _walk;
        int _width;
        std::array<std::int64_t, 3> _value{};
        std::array<FloorStep, 3> _bound{};
    };
};

// One colour channel of a triangle as SDL divides it at each pixel: the corners' values weighted by
// the edge functions, over the area, rounded down. The weights sum to the area, so a channel alike
// at the three corners is that value everywhere.
struct ChannelRamp {
    std::array<std::int64_t, 3> Values;
    std::int64_t StepX;
    bool Constant;

    ChannelRamp(const std::array<Uint32, 3>& values, const std::array<int, 3>& stepX)
        : Values{values[0], values[1], values[2]},
          StepX(stepX[0] * Values[0] + stepX[1] * Values[1] + stepX[2] * Values[2]),
          Constant(values[0] == values[1] && values[1] == values[2]) {}

    // Along the row from pixel `x`, whose edge functions are `edges` at its start.
    FloorStep From(const std::array<int, 3>& edges, int x, const std::array<int, 3>& stepX, int area) const {
        if (Constant) return FloorStep::Constant(Values[0]);
        std::int64_t numerator = 0;
        for (std::size_t k = 0; k < 3; ++k)
            numerator += (std::int64_t(edges[k]) + std::int64_t(x) * stepX[k]) * Values[k];
        return FloorStep(numerator, StepX, area);
    }
};

// Blended, SDL paints an ARGB8888 copy of the triangle and lays it over without modulation.
[[gnu::always_inline]] inline Uint32 TrianglePixel(Uint32 dst, Uint32 r, Uint32 g, Uint32 b, Uint32 a,
                                                   SDL_BlendMode blend) {
    return blend == SDL_BLENDMODE_NONE ? SdlPixels::Pack(0, r, g, b)
                                       : SdlPixels::BlendArgb(dst, SdlPixels::Pack(a, r, g, b));
}

void PaintSpan(Uint32* row, const TriangleWalk::Span& span, const SDL_Color& color, SDL_BlendMode blend) {
    if (blend == SDL_BLENDMODE_NONE) {
        std::fill(row + span.From, row + span.To, SdlPixels::Pack(0, color.r, color.g, color.b));
        return;
    }
    for (int x = span.From; x < span.To; ++x)
        row[x] = TrianglePixel(row[x], color.r, color.g, color.b, color.a, blend);
}

// Rows of a thin shape each start a new cache line of the frame: asking for the lines a few rows
// ahead (about where the span will be) hides most of the wait for them.
constexpr int PREFETCH_ROWS = 3;

void PrefetchAhead(const Uint32* row, int pitch, const TriangleWalk::Span& span) {
    const Uint32* ahead = row + std::ptrdiff_t(PREFETCH_ROWS) * pitch;
    __builtin_prefetch(ahead + span.From, 1);
    __builtin_prefetch(ahead + span.To - 1, 1);
}

// A triangle's colour channels, red, green, blue and alpha.
using Ramps = std::array<ChannelRamp, 4>;

Ramps RampsOf(const std::array<SDL_Color, 3>& colors, const TriangleWalk& walk) {
    auto ramp = [&](Uint8 SDL_Color::*field) {
        return ChannelRamp({colors[0].*field, colors[1].*field, colors[2].*field}, walk.StepX);
    };
    return {ramp(&SDL_Color::r), ramp(&SDL_Color::g), ramp(&SDL_Color::b), ramp(&SDL_Color::a)};
}

// A fading shape, a trail, varies in alpha alone: one quotient to step instead of four.
void PaintAlphaRampSpan(Uint32* row, const TriangleWalk::Span& span, const std::array<int, 3>& edges,
                        const Ramps& ramps, const TriangleWalk& walk, SDL_BlendMode blend) {
    const auto r = Uint32(ramps[0].Values[0]);
    const auto g = Uint32(ramps[1].Values[0]);
    const auto b = Uint32(ramps[2].Values[0]);
    FloorStep a = ramps[3].From(edges, span.From, walk.StepX, walk.Area);
    for (int x = span.From; x < span.To; ++x, a.Next())
        row[x] = TrianglePixel(row[x], r, g, b, Uint32(a.Quotient), blend);
}

void PaintGradientSpan(Uint32* row, const TriangleWalk::Span& span, const std::array<int, 3>& edges,
                       const Ramps& ramps, const TriangleWalk& walk, SDL_BlendMode blend) {
    if (span.From >= span.To) return;
    if (ramps[0].Constant && ramps[1].Constant && ramps[2].Constant) {
        PaintAlphaRampSpan(row, span, edges, ramps, walk, blend);
        return;
    }
    FloorStep r = ramps[0].From(edges, span.From, walk.StepX, walk.Area);
    FloorStep g = ramps[1].From(edges, span.From, walk.StepX, walk.Area);
    FloorStep b = ramps[2].From(edges, span.From, walk.StepX, walk.Area);
    FloorStep a = ramps[3].From(edges, span.From, walk.StepX, walk.Area);
    for (int x = span.From; x < span.To; ++x) {
        row[x] = TrianglePixel(row[x], Uint32(r.Quotient), Uint32(g.Quotient), Uint32(b.Quotient),
                               Uint32(a.Quotient), blend);
        r.Next();
        g.Next();
        b.Next();
        a.Next();
    }
}

}  // namespace

void TriangleRasterizer::Fill(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                              SDL_BlendMode blend) {
    const std::array<Fixed, 3> p{ToFixed(a.position), ToFixed(b.position), ToFixed(c.position)};
    const int area = Cross(p[0], p[1], p[2].X, p[2].Y);
    if (area == 0) return;
    SDL_Rect bounds = FixedBounds(p);
    const SDL_Rect full{0, 0, _target.w, _target.h};
    SDL_IntersectRect(&bounds, &full, &bounds);
    SDL_IntersectRect(&bounds, &_clip, &bounds);
    const TriangleWalk walk(p, area, bounds);
    const std::array<SDL_Color, 3> colors{a.color, b.color, c.color};
    const bool uniform = SameColor(a.color, b.color) && SameColor(b.color, c.color);
    const Ramps ramps = RampsOf(colors, walk);
    TriangleWalk::Rows rows(walk, bounds.w);
    std::array<int, 3> row = walk.Row;
    for (int y = 0; y < bounds.h; ++y, rows.Next()) {
        const TriangleWalk::Span span = rows.Current();
        Uint32* out = SdlPixels::Row(_target, bounds.y + y) + bounds.x;
        if (span.From < span.To && y + PREFETCH_ROWS < bounds.h) PrefetchAhead(out, _target.pitch / 4, span);
        if (uniform)
            PaintSpan(out, span, colors[0], blend);
        else
            PaintGradientSpan(out, span, row, ramps, walk, blend);
        for (std::size_t k = 0; k < 3; ++k) row[k] += walk.StepY[k];
    }
}

}  // namespace engine
