#pragma once
#include <cstdint>
#include <vector>

#include <SDL_render.h>

#include "engine/render/Sprite.h"
#include "engine/render/SurfacePainter.h"

namespace engine {

// The world's triangles and quads of one frame, in output pixels, drawn far to near (painter's
// algorithm by each one's depth) in as few SDL calls as the changes of texture and opacity allow.
// Storage is kept between frames, so a warm frame allocates nothing.
//
// Opaque untextured runs are drawn without blending: SDL's software renderer blends each triangle
// through a temporary surface of its own, which costs far more than the triangle.
class TriangleBatch {
public:
    void Clear();
    void Reserve(std::size_t triangles);
    void Add(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float depth);
    // Corners in order around the quad; an upright quad in one colour is drawn as a rectangle.
    // Textured ones take the sprite's whole texture, the corners' coordinates choosing the region.
    void AddQuad(const SDL_Vertex corners[4], float depth, const Sprite* sprite = nullptr);

    // Sorts and draws everything added since Clear(), through the painter when it is usable.
    void Draw(SDL_Renderer* renderer, SurfacePainter& painter);

    std::size_t TriangleCount() const { return _triangles; }
    int DrawCalls() const { return _drawCalls; }

private:
    struct Primitive {
        float Depth;
        std::uint32_t FirstVertex;
        SDL_Texture* Texture;
        const TexturePixels* Pixels;
        std::uint8_t Corners;  // 3 or 4
        bool Opaque;
    };

    void Push(const SDL_Vertex* corners, std::uint8_t count, float depth, const Sprite* sprite);
    void Sort();
    void DrawThroughSdl(SDL_Renderer* renderer);
    void Paint(SDL_Renderer* renderer, SurfacePainter& painter);
    void Submit(SDL_Renderer* renderer, SDL_Texture* texture, bool opaque);

    std::vector<SDL_Vertex> _vertices;
    std::vector<SDL_Vertex> _runVertices;  // one draw call's, in drawing order
    std::vector<Primitive> _primitives;
    std::vector<int> _indices;
    std::size_t _triangles = 0;
    int _drawCalls = 0;
};

}  // namespace engine
