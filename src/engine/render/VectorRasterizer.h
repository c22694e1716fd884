#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/SdlDeleter.h"
#include "engine/render/Rect2D.h"
#include "engine/render/VectorPaint.h"

namespace engine {

// A small scanline rasteriser for vector images: paths of closed contours filled with the
// non-zero rule, four sub-scanlines per pixel row with exact horizontal coverage, composited
// over what is already painted.
class VectorRasterizer {
public:
    explicit VectorRasterizer(glm::ivec2 size);

    // Starts a new path; contours are in pixels, y down, closed implicitly.
    void BeginPath() { _edges.clear(); }
    void AddContour(const std::vector<glm::vec2>& points);
    // Paints the current path; a gradient spans `paintBounds`.
    void Fill(const VectorPaint& paint, const Rect2D& paintBounds);

    // Straight-alpha RGBA; null if SDL cannot make the surface.
    SdlPtr<SDL_Surface> ToSurface() const;
    // Premultiplied, row by row, for inspection.
    const glm::vec4& PixelAt(int x, int y) const {
        return _pixels[std::size_t(y) * std::size_t(_size.x) + std::size_t(x)];
    }

private:
    struct Edge {
        glm::vec2 A;
        glm::vec2 B;
        int Winding;
    };
    struct Crossing {
        float X;
        int Winding;
    };

    void AccumulateRow(int y);
    void AddSpan(float from, float to, float weight);

    glm::ivec2 _size;
    std::vector<glm::vec4> _pixels;
    std::vector<Edge> _edges;
    std::vector<Edge> _active;  // edges crossing the current sub-scanline
    std::size_t _nextEdge = 0;  // the first edge of `_edges` not yet active
    std::vector<Crossing> _crossings;
    std::vector<float> _coverage;  // one row, zero outside the pixels touched since the last row
    int _touchedFrom = 0;
    int _touchedTo = -1;
};

}  // namespace engine
