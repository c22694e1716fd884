#include "engine/render/VectorRasterizer.h"

#include <algorithm>
#include <cmath>

#include <SDL_surface.h>
#include <glm/common.hpp>
#include <glm/ext/vector_double4.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

namespace {

constexpr int SUB_SCANLINES = 4;

// A paint's colour across its bounds, with the gradient's direction worked out once per fill.
class PaintField {
public:
    PaintField(const VectorPaint& paint, const Rect2D& bounds) : _from(paint.From), _to(paint.To) {
        if (!paint.Gradient) return;
        const float angle = glm::radians(paint.Angle);
        _direction = {std::cos(angle), std::sin(angle)};
        const float extent =
            std::abs(bounds.W * 0.5f * _direction.x) + std::abs(bounds.H * 0.5f * _direction.y);
        if (extent <= 0.0f) return;
        _center = bounds.Center();
        _span = 2.0f * extent;
        _gradient = true;
    }

    glm::vec4 At(glm::vec2 p) const {
        if (!_gradient) return _from;
        const float t = std::clamp(0.5f + glm::dot(p - _center, _direction) / _span, 0.0f, 1.0f);
        return glm::mix(_from, _to, t);
    }

private:
    glm::vec4 _from;
    glm::vec4 _to;
    glm::vec2 _direction{0.0f};
    glm::vec2 _center{0.0f};
    float _span = 0.0f;
    bool _gradient = false;
};

}  // namespace

// The buffers are sized from _size, so _size must stay declared before them in the class.
VectorRasterizer::VectorRasterizer(glm::ivec2 size)
    : _size(glm::max(size, glm::ivec2(0))),
      _pixels(std::size_t(_size.x) * std::size_t(_size.y), glm::vec4(0.0f)),
      _coverage(std::size_t(_size.x) + 1, 0.0f) {}

void VectorRasterizer::AddContour(const std::vector<glm::vec2>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 a = points[i];
        const glm::vec2 b = points[(i + 1) % points.size()];
        if (a.y == b.y) continue;  // horizontal edges never cross a scanline
        // A coordinate out of float's range (1e39 in a file) would put NaN into the sorts below.
        if (!std::isfinite(a.x + a.y + b.x + b.y)) continue;
        _edges.push_back(a.y < b.y ? Edge{a, b, 1} : Edge{b, a, -1});
    }
}

void VectorRasterizer::Fill(const VectorPaint& paint, const Rect2D& paintBounds) {
    if (_edges.empty() || _size.x == 0) return;
    // Sorted by their top, edges join the active list as the sub-scanlines reach them.
    std::sort(_edges.begin(), _edges.end(), [](const Edge& a, const Edge& b) { return a.A.y < b.A.y; });
    float bottom = _edges.front().B.y;
    for (const Edge& e : _edges) bottom = std::max(bottom, e.B.y);
    const int firstRow = std::max(0, int(std::floor(_edges.front().A.y)));
    const int lastRow = std::min(_size.y - 1, int(std::ceil(bottom)));
    _active.clear();
    _nextEdge = 0;
    const PaintField field(paint, paintBounds);
    for (int y = firstRow; y <= lastRow; ++y) {
        _touchedFrom = _size.x;
        _touchedTo = -1;
        AccumulateRow(y);
        glm::vec4* row = &_pixels[std::size_t(y) * std::size_t(_size.x)];
        for (int x = _touchedFrom; x <= _touchedTo; ++x) {
            float& accumulated = _coverage[std::size_t(x)];
            const float coverage = std::min(accumulated, 1.0f);
            accumulated = 0.0f;
            if (coverage <= 0.0f) continue;
            const glm::vec4 color = field.At({float(x) + 0.5f, float(y) + 0.5f});
            const float alpha = color.a * coverage;
            glm::vec4& dst = row[x];
            dst = glm::vec4(glm::vec3(color) * alpha, alpha) + dst * (1.0f - alpha);
        }
    }
}

// Coverage of one pixel row from its sub-scanlines, using the non-zero winding rule. Rows come
// in order, so the active edges only ever move down the sorted list.
void VectorRasterizer::AccumulateRow(int y) {
    constexpr float WEIGHT = 1.0f / float(SUB_SCANLINES);
    for (int s = 0; s < SUB_SCANLINES; ++s) {
        const float sy = float(y) + (float(s) + 0.5f) * WEIGHT;
        while (_nextEdge < _edges.size() && _edges[_nextEdge].A.y <= sy)
            _active.push_back(_edges[_nextEdge++]);
        // One pass drops the edges the sub-scanline has passed and crosses the others.
        _crossings.resize(_active.size());
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _active.size(); ++i) {
            const Edge e = _active[i];
            if (sy >= e.B.y) continue;
            const float t = (sy - e.A.y) / (e.B.y - e.A.y);
            _crossings[kept] = {e.A.x + (e.B.x - e.A.x) * t, e.Winding};
            _active[kept++] = e;
        }
        _active.resize(kept);
        _crossings.resize(kept);
        // Crossings at the same x bound only empty spans, so their order among themselves is moot.
        std::sort(_crossings.begin(), _crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.X < b.X; });
        int winding = 0;
        for (std::size_t i = 0; i + 1 < _crossings.size(); ++i) {
            winding += _crossings[i].Winding;
            if (winding != 0) AddSpan(_crossings[i].X, _crossings[i + 1].X, WEIGHT);
        }
    }
}

// Adds the exact overlap of [from, to) with each pixel of the row.
void VectorRasterizer::AddSpan(float from, float to, float weight) {
    const float width = float(_size.x);
    from = std::min(std::max(from, 0.0f), width);
    to = std::min(std::max(to, 0.0f), width);
    if (to <= from) return;
    const int first = int(from);
    const int last = std::min(int(to), _size.x - 1);
    _touchedFrom = std::min(_touchedFrom, first);
    _touchedTo = std::max(_touchedTo, last);
    if (first == last) {
        _coverage[std::size_t(first)] += (to - from) * weight;
        return;
    }
    _coverage[std::size_t(first)] += (float(first + 1) - from) * weight;
    for (int x = first + 1; x < last; ++x) _coverage[std::size_t(x)] += weight;
    _coverage[std::size_t(last)] += (to - float(last)) * weight;
}

SdlPtr<SDL_Surface> VectorRasterizer::ToSurface() const {
    SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, _size.x), std::max(1, _size.y),
                                                               32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    SDL_FillRect(surface.get(), nullptr, 0);
    auto* bytes = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < _size.y; ++y) {
        Uint8* out = bytes + std::size_t(y) * std::size_t(surface->pitch);
        const glm::vec4* in = &_pixels[std::size_t(y) * std::size_t(_size.x)];
        for (int x = 0; x < _size.x; ++x, out += 4) {  // RGBA32 is R, G, B, A in memory
            const glm::vec4 p = in[x];
            if (p.a <= 0.0f) continue;  // the surface is cleared already
            // Dividing by one is exact: opaque pixels, most of a picture, skip the division.
            const glm::vec4 straight = p.a == 1.0f ? p : glm::vec4(glm::vec3(p) / p.a, p.a);
            // std::lround of each channel scaled to a byte, without its call: adding a half in double
            // is exact, so truncating rounds halves away from zero as lround does (in float it is
            // not: 0.49999997f + 0.5f is 1).
            const glm::dvec4 scaled = glm::dvec4(glm::min(glm::max(straight, 0.0f), 1.0f) * 255.0f) + 0.5;
            for (int c = 0; c < 4; ++c) out[c] = Uint8(scaled[c]);
        }
    }
    return surface;
}

}  // namespace engine
