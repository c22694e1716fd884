/*
 * Collects triangles and quads as primitives that point into one shared vertex array, then sorts
 * and draws them. Draw takes one of two paths over the sorted list: Paint hands primitives to the
 * painter one by one, while DrawThroughSdl gathers neighbours of like texture and opacity into a
 * single call. Clear starts a new frame, since Draw leaves the primitives and counters in place.
 */
#include "engine/render/TriangleBatch.h"

#include <algorithm>

namespace engine {

void TriangleBatch::Clear() {
    _vertices.clear();
    _primitives.clear();
    _indices.clear();
    _triangles = 0;
    _drawCalls = 0;
}

// Three per triangle is the upper bound: a quad counts as two triangles but stores four vertices
// and six indices.
void TriangleBatch::Reserve(std::size_t triangles) {
    _vertices.reserve(triangles * 3);
    _runVertices.reserve(triangles * 3);
    _primitives.reserve(triangles);
    _indices.reserve(triangles * 3);
}

void TriangleBatch::Push(const SDL_Vertex* corners, std::uint8_t count, float depth, const Sprite* sprite) {
    bool opaque = true;
    // Looks at corner alpha alone; a texture's own transparency is allowed for when the blend mode
    // is chosen.
    for (std::uint8_t i = 0; i < count; ++i) opaque = opaque && corners[i].color.a == 255;
    SDL_Texture* texture = sprite ? sprite->Texture() : nullptr;
    const TexturePixels* pixels = sprite ? sprite->Pixels() : nullptr;
    // Taken before the insert, so the size is the index of the first new corner. An index stays
    // valid when the vector reallocates, where a pointer would not.
    _primitives.push_back({depth, std::uint32_t(_vertices.size()), texture, pixels, count, opaque});
    _vertices.insert(_vertices.end(), corners, corners + count);
    _triangles += count - 2u;
}

void TriangleBatch::Add(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float depth) {
    const SDL_Vertex corners[3] = {a, b, c};
    Push(corners, 3, depth, nullptr);
}

void TriangleBatch::AddQuad(const SDL_Vertex corners[4], float depth, const Sprite* sprite) {
    Push(corners, 4, depth, sprite);
}

void TriangleBatch::Draw(SDL_Renderer* renderer, SurfacePainter& painter) {
    Sort();
    if (painter.Usable())
        Paint(renderer, painter);
    else
        DrawThroughSdl(renderer);
}

// Far first; among equal depths the one added first, so the order never flickers.
void TriangleBatch::Sort() {
    // Only the primitives move. FirstVertex grows with each Push and so records the order of
    // adding, which std::sort would not keep among equals by itself.
    std::sort(_primitives.begin(), _primitives.end(), [](const Primitive& a, const Primitive& b) {
        return a.Depth != b.Depth ? a.Depth > b.Depth : a.FirstVertex < b.FirstVertex;
    });
}

// One primitive at a time, as SDL's software renderer takes them apart anyway; only textured
// triangles that are not rectangles are left to SDL.
void TriangleBatch::Paint(SDL_Renderer* renderer, SurfacePainter& painter) {
    // The first three entries alone make a triangle, so the same table serves both corner counts.
    static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
    for (const Primitive& p : _primitives) {
        const SDL_Vertex* corners = &_vertices[p.FirstVertex];
        const SDL_BlendMode blend = p.Opaque && !p.Texture ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        // A quad that FillQuad turns down falls through to SDL below.
        if (p.Corners == 4 && painter.FillQuad(corners, blend, p.Texture, p.Pixels)) continue;
        if (p.Corners == 3 && !p.Texture) {
            painter.FillTriangle(corners[0], corners[1], corners[2], blend);
            continue;
        }
        SDL_SetRenderDrawBlendMode(renderer, blend);
        SDL_RenderGeometry(renderer, p.Texture, corners, p.Corners, QUAD, p.Corners == 4 ? 6 : 3);
        // Only calls to SDL count here, not the painter's fills.
        ++_drawCalls;
    }
}

void TriangleBatch::DrawThroughSdl(SDL_Renderer* renderer) {
    _runVertices.clear();
    _indices.clear();
    SDL_Texture* texture = nullptr;
    bool opaque = true;
    for (const Primitive& p : _primitives) {
        // Submits the gathered run under its own state before taking on the new one. Textures A,
        // A, B, A make three calls, as merging the last A with the first two would break the depth
        // order.
        if ((p.Texture != texture || p.Opaque != opaque) && !_indices.empty())
            Submit(renderer, texture, opaque);
        texture = p.Texture;
        opaque = p.Opaque;
        // Each call gets only its own vertices: SDL walks every vertex it is given.
        const int v = int(_runVertices.size());
        // Indices count from the start of the run: a quad after one triangle has v = 3 and gets 3,
        // 4, 5 and 3, 5, 6.
        _runVertices.insert(_runVertices.end(), _vertices.begin() + p.FirstVertex,
                            _vertices.begin() + p.FirstVertex + p.Corners);
        // Quads share their diagonal, the layout SDL recognises as a rectangle.
        for (int corner : {0, 1, 2}) _indices.push_back(v + corner);
        if (p.Corners == 4)
            for (int corner : {0, 2, 3}) _indices.push_back(v + corner);
    }
    // No change of state follows the last run, so it is sent here.
    if (!_indices.empty()) Submit(renderer, texture, opaque);
}

void TriangleBatch::Submit(SDL_Renderer* renderer, SDL_Texture* texture, bool opaque) {
    SDL_SetRenderDrawBlendMode(renderer, opaque && !texture ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, texture, _runVertices.data(), int(_runVertices.size()), _indices.data(),
                       int(_indices.size()));
    // Both are emptied together, because the next run's indices start again from zero.
    _runVertices.clear();
    _indices.clear();
    ++_drawCalls;
}

}  // namespace engine
