/*
 * Emits, ages and draws short-lived particles held in one capped array. Each update first ages and
 * moves the live particles and removes the dead, and only then emits, so new particles start a
 * step at age zero. Emission comes from a burst at the start of a play and a steady rate, both
 * passing through the same capacity check. Drawing reads size and colour from the current settings
 * by each particle's age, so changed settings show on live particles too.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Transform.h"
#include "engine/render/RenderView.h"
#include "engine/render/TriangleBatch.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr float GRAVITY = 9.81f;

SDL_Color ToSdl(const glm::vec4& c) {
    auto byte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

void ParticleSystem::Awake() {
    _particles.reserve(std::size_t(std::max(0, _settings.MaxParticles)));
}

void ParticleSystem::Start() {
    if (_settings.PlayOnAwake) Play();
}

// Restarts the clock even while already playing; live particles stay and count against the
// capacity.
void ParticleSystem::Play() {
    _playing = true;
    _playTime = 0.0f;
    _emitDebt = 0.0f;
    Emit(_settings.Burst);
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) Clear();
}

glm::vec3 ParticleSystem::RandomDirection() {
    const float azimuth = _random.Range(0.0f, glm::two_pi<float>());
    if (_settings.Shape == ParticleShape::Circle) return {std::cos(azimuth), std::sin(azimuth), 0.0f};
    // A uniform height with a uniform azimuth spreads directions evenly over the sphere; two
    // uniform angles would crowd the poles.
    const float z = _random.Range(-1.0f, 1.0f);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(azimuth), ring * std::sin(azimuth), z};
}

// Works whether or not a play is running. A negative count emits nothing, and a full pool cuts the
// count: with 190 of 200 alive, asking for 30 adds 10.
void ParticleSystem::Emit(int count) {
    const glm::vec3 origin = transform().Position();
    const std::size_t capacity = std::size_t(std::max(0, _settings.MaxParticles));
    _particles.reserve(capacity);  // settings are usually changed after Awake
    const std::size_t room = capacity > _particles.size() ? capacity - _particles.size() : 0;
    const std::size_t n = std::min(std::size_t(std::max(0, count)), room);
    for (std::size_t i = 0; i < n; ++i) {
        // One direction serves both the offset and the velocity, so particles fly outwards from
        // the origin. The lifetime's floor of 1e-4 keeps the division by it in Draw finite.
        const glm::vec3 direction = RandomDirection();
        const float offset = _settings.ShapeRadius > 0.0f ? _random.Range(0.0f, _settings.ShapeRadius) : 0.0f;
        _particles.push_back(
            {origin + direction * offset,
             direction * _random.Range(_settings.StartSpeed.x, _settings.StartSpeed.y), 0.0f,
             std::max(1e-4f, _random.Range(_settings.StartLifetime.x, _settings.StartLifetime.y)),
             _random.Range(_settings.StartSize.x, _settings.StartSize.y)});
    }
}

void ParticleSystem::Update() {
    Simulate(Time::Current().DeltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    const glm::vec3 gravity(0.0f, -GRAVITY * _settings.GravityModifier, 0.0f);
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.Age += dt;
        if (p.Age >= p.Lifetime) {
            // The index stays put after the swap, so the particle moved in from the end is aged in
            // this step as well.
            p = _particles.back();  // order does not matter: drawing sorts by depth
            _particles.pop_back();
            continue;
        }
        p.Velocity += gravity * dt;
        p.Position += p.Velocity * dt;
        ++i;
    }
    if (!_playing) return;
    _playTime += dt;
    if (_settings.RatePerSecond > 0.0f) {
        // Carries the fraction between steps: at 24 per second and a step of 1/16 s the debt is
        // 1.5, so one particle is emitted and 0.5 waits; the next step reaches 2 and emits two.
        _emitDebt += _settings.RatePerSecond * dt;
        const int whole = int(_emitDebt);
        _emitDebt -= float(whole);
        Emit(whole);
    }
    if (_playTime >= _settings.Duration) {
        if (_settings.Looping) {
            _playTime = 0.0f;
            Emit(_settings.Burst);
        } else {
            _playing = false;
        }
    }
}

void ParticleSystem::Draw(TriangleBatch& batch, const RenderView& view) {
    const Sprite* sprite = _sprite ? &_sprite : nullptr;
    SDL_FPoint uv0{0.0f, 0.0f};
    SDL_FPoint uv1{1.0f, 1.0f};
    if (_sprite) {
        const glm::vec2 size = glm::max(glm::vec2(_sprite.TextureSize()), glm::vec2(1.0f));
        const SDL_Rect& s = _sprite.Source();
        uv0 = {float(s.x) / size.x, float(s.y) / size.y};
        uv1 = {float(s.x + s.w) / size.x, float(s.y + s.h) / size.y};
    }
    for (const Particle& p : _particles) {
        const RenderView::Point point = view.Project(p.Position);
        if (point.Depth < view.NearClip) continue;
        const float life = p.Age / p.Lifetime;
        // Size runs linearly over life: a start size of 0.2 with factors 1 to 0 is 0.1 halfway
        // through.
        const float size = p.Size * glm::mix(_settings.SizeOverLife.x, _settings.SizeOverLife.y, life);
        const float half = 0.5f * size * view.PixelsPerUnit(point.Depth);
        if (half <= 0.0f) continue;
        const SDL_Color color = ToSdl(glm::mix(_settings.StartColor, _settings.EndColor, life));
        // Whole pixels, at least one: SDL fills upright quads as rectangles cut to whole pixels.
        const float x0 = std::round(point.Pixel.x - half);
        const float y0 = std::round(point.Pixel.y - half);
        // With the centre at 10.2 and half at 0.1 both edges round to 10, so the right edge is
        // moved to 11.
        const float x1 = std::max(x0 + 1.0f, std::round(point.Pixel.x + half));
        const float y1 = std::max(y0 + 1.0f, std::round(point.Pixel.y + half));
        const SDL_Vertex quad[4] = {{{x0, y0}, color, uv0},
                                    {{x1, y0}, color, {uv1.x, uv0.y}},
                                    {{x1, y1}, color, uv1},
                                    {{x0, y1}, color, {uv0.x, uv1.y}}};
        batch.AddQuad(quad, point.Depth, sprite);
    }
}

}  // namespace engine
