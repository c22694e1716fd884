#pragma once
#include <cstdint>
#include <vector>

#include <SDL_render.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/SurfacePainter.h"

namespace engine {

// The space backdrop: a vertical gradient and slowly drifting, twinkling stars, drawn behind the
// world. The gradient is painted once per output size into a texture, since a software renderer
// would interpolate it pixel by pixel every frame; the stars go out in one geometry call. Stars are placed
// once from a seed in output-independent units, so any resolution shows the same sky; the caller passes the
// time (unscaled, so the sky drifts through pauses too). Given the surface a software renderer draws
// into, the gradient is filled there band by band instead, and the stars painted (see SurfacePainter).
class StarField {
public:
    struct Options {
        int Stars = 120;
        std::uint32_t Seed = 7;
        glm::vec4 TopColor{0.02f, 0.03f, 0.10f, 1.0f};
        glm::vec4 BottomColor{0.08f, 0.04f, 0.16f, 1.0f};
        glm::vec4 StarColor{0.85f, 0.9f, 1.0f, 1.0f};
        glm::vec2 StarSize{1.0f, 2.5f};  // pixels
        float DriftPerSecond = 0.01f;    // screen heights per second, downwards
        float Twinkle = 0.35f;           // share of a star's brightness that pulses
    };

    StarField() : StarField(Options{}) {}
    explicit StarField(const Options& options);
    ~StarField();
    StarField(const StarField&) = delete;
    StarField& operator=(const StarField&) = delete;

    const Options& Settings() const { return _options; }
    void Draw(SDL_Renderer* renderer, float time, SDL_Surface* pixels = nullptr);

private:
    struct Star {
        glm::vec2 Position;  // 0..1 of the output
        float Size;
        float Depth;  // 0..1: nearer stars drift faster and shine brighter
        float Phase;
    };

    // Rows of one colour of the gradient.
    struct Band {
        int Top;
        int Rows;
        SDL_Color Color;
    };

    SDL_Color RowColor(int y, int height) const;
    SDL_Texture* Background(SDL_Renderer* renderer, int width, int height);
    void PaintBackground(SurfacePainter& painter, int width, int height);
    void PlaceStars(glm::vec2 size, float time);

    Options _options;
    SDL_Texture* _background = nullptr;
    SDL_Renderer* _backgroundOwner = nullptr;
    glm::ivec2 _backgroundSize{0, 0};
    std::vector<Band> _bands;
    int _bandsHeight = 0;
    std::vector<Star> _stars;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace engine
