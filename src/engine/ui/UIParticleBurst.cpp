/*
 * Simulates a short burst of dots and draws it as one batch of textured quads. SetCount sizes the
 * particle, vertex and index buffers together; Play fills the particles, Update ages and moves
 * them, and Draw turns the live ones into vertices. The live particles stay packed at the front of
 * the buffer, with _alive as their count, so simulation and drawing touch only that prefix. When
 * _alive reaches zero, Update and Draw return at once until the next Play.
 */
#include "engine/ui/UIParticleBurst.h"

#include <algorithm>
#include <cmath>

#include <SDL_render.h>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/Render2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/time/Time.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

namespace {

// The dot drawn without a sprite, in texture pixels: enough to stay round at a large start size.
constexpr int DOT_RADIUS = 16;
// Keeps Life() from dividing by zero when the lifetime range reaches 0 or below.
constexpr float MIN_LIFETIME = 1e-4f;

Uint8 ToByte(float value) {
    // Clamped first because converting an out-of-range float to a byte is undefined, and
    // multiplied colours can exceed 1. Adding 0.5 rounds to nearest: 0.5 becomes 128.
    return Uint8(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(const glm::vec4& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// The sprite's region of its texture, normalised.
SDL_FRect UvOf(const Sprite& sprite) {
    // At least 1 on each side, so a sprite with no texture size does not divide by zero.
    const glm::vec2 size = glm::max(glm::vec2(sprite.TextureSize()), glm::vec2(1.0f));
    const SDL_Rect& s = sprite.Source();
    return {float(s.x) / size.x, float(s.y) / size.y, float(s.w) / size.x, float(s.h) / size.y};
}

// A dot of `size` canvas units centred on `centre` in the element's space. Its corners go through
// the element's placement, so a rotated or scaled parent turns and scales the dots too.
void WriteQuad(const UiDrawContext& context, glm::vec2 centre, float size, SDL_Color color,
               const SDL_FRect& uv, SDL_Vertex* quad) {
    const float half = 0.5f * std::max(0.0f, size);
    // Goes round the square from the upper left, with y pointing up. The texture coordinates below
    // and the index pattern in SetCount rely on this order.
    const glm::vec2 corners[4] = {{centre.x - half, centre.y + half},
                                  {centre.x + half, centre.y + half},
                                  {centre.x + half, centre.y - half},
                                  {centre.x - half, centre.y - half}};
    const SDL_FPoint uvs[4] = {
        {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 screen = context.ToScreen(context.World.Apply(corners[i]));
        quad[i] = {{screen.x, screen.y}, color, uvs[i]};
    }
}

}  // namespace

UIParticleBurst::UIParticleBurst() : Graphic(false) {
    SetCount(DEFAULT_COUNT);
}

// Defined here because the header only declares SDL_Vertex, and destroying the vector needs the
// complete type.
UIParticleBurst::~UIParticleBurst() = default;

void UIParticleBurst::SetCount(int count) {
    _count = std::max(0, count);
    const auto n = std::size_t(_count);
    _particles.resize(n);
    _vertices.resize(n * 4);
    _indices.resize(n * 6);
    for (std::size_t i = 0; i < n; ++i) {
        const int first = int(i * 4);
        // Two triangles sharing the diagonal from corner 0 to corner 2. Particle 2 starts at
        // vertex 8 and gets 8, 9, 10 and 8, 10, 11. The pattern depends only on the slot, so it is
        // written once here and not per draw.
        const int quad[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
        std::copy(std::begin(quad), std::end(quad), _indices.begin() + std::ptrdiff_t(i * 6));
    }
    // Lowering the count in mid-play must not leave _alive beyond the buffers. Raising it adds
    // slots that stay dead until the next Play.
    _alive = std::min(_alive, n);
}

void UIParticleBurst::SetSpreadAngle(float degrees) {
    _spreadAngle = std::clamp(degrees, 0.0f, 360.0f);
}

void UIParticleBurst::Play() {
    const glm::vec2 origin = rectTransform().Rect().Center();
    for (Particle& particle : _particles) particle = Spawn(origin);
    _alive = _particles.size();
}

UIParticleBurst::Particle UIParticleBurst::Spawn(glm::vec2 origin) {
    // Half the cone lies on each side of straight up: a spread of 90 gives angles from 45 to 135
    // degrees, and 0 sends each dot straight up.
    const float half = glm::radians(_spreadAngle) * 0.5f;
    const float angle = glm::half_pi<float>() + _random.Range(-half, half);
    // Angle, speed and lifetime are drawn in this order; changing it changes what a fixed seed
    // produces.
    const float speed = _random.Range(_startSpeed.x, _startSpeed.y);
    const float lifetime = std::max(MIN_LIFETIME, _random.Range(_lifetime.x, _lifetime.y));
    return {origin, glm::vec2(std::cos(angle), std::sin(angle)) * speed, 0.0f, lifetime};
}

float UIParticleBurst::ParticleSize(const Particle& particle) const {
    return glm::mix(_startSize, _endSize, particle.Life());
}

glm::vec4 UIParticleBurst::ParticleColor(const Particle& particle) const {
    return glm::mix(_startColor, _endColor, particle.Life());
}

void UIParticleBurst::Update() {
    if (_alive == 0) return;
    const Time& time = Time::Current();
    Simulate(_unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

void UIParticleBurst::Simulate(float dt) {
    // Paused time leaves the burst as it stands.
    if (dt <= 0.0f) return;
    for (std::size_t i = 0; i < _alive;) {
        Particle& p = _particles[i];
        p.Age += dt;
        if (p.Age >= p.Lifetime) {
            // Swapped out: the order of dots within one burst does not show.
            std::swap(p, _particles[--_alive]);
            // i stays put because the particle swapped into this slot has not been stepped yet. If
            // slot 0 of 3 expires, slot 2 moves into it, _alive drops to 2 and slot 0 is visited
            // again.
            continue;
        }
        // Velocity changes before position, so gravity counts within the same step: from rest,
        // gravity 900 and dt 0.1 give -90 and a move of -9.
        p.Velocity.y -= _gravity * dt;
        p.Position += p.Velocity * dt;
        ++i;
    }
}

void UIParticleBurst::Draw(UiDrawContext& context) {
    if (_alive == 0) return;
    const glm::vec4 tint = DrawColor(context);
    if (tint.a <= 0.0f) return;
    const Sprite& sprite = _sprite ? _sprite : context.Renderer.Sprites().Circle(DOT_RADIUS);
    const SDL_FRect uv = UvOf(sprite);
    // Fills vertices from the front, matching the fixed indices, so passing 6 indices per live
    // particle draws just those dots and ignores stale vertices behind them.
    for (std::size_t i = 0; i < _alive; ++i) {
        const Particle& p = _particles[i];
        WriteQuad(context, p.Position, ParticleSize(p), ToSdl(ParticleColor(p) * tint), uv,
                  &_vertices[i * 4]);
    }
    // One submission for the whole burst; a missing texture leaves plain squares.
    context.Renderer.DrawTriangles(_vertices.data(), int(_alive * 4), _indices.data(), int(_alive * 6),
                                   sprite.Texture());
}

}  // namespace engine
