/*
 * Records where an object has been and draws the path as a strip of quads in screen space.
 * LateUpdate passes the current time to Record, which drops expired points and may append the
 * present position, keeping _points oldest first. Draw projects those points into the scratch
 * buffer _projected, ages them against the time of the last Record, lets Simplify thin them, and
 * adds one quad to the batch per remaining stretch.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/RenderView.h"
#include "engine/render/TriangleBatch.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// How far, in pixels and in alpha, the ribbon may stray from a point it leaves out.
constexpr float SIMPLIFY_PIXELS = 0.5f;
constexpr float SIMPLIFY_ALPHA = 0.04f;

// Clamping keeps the value within a byte and adding 0.5 rounds to nearest: 0.5 becomes 128.
SDL_Color ToSdl(const glm::vec4& c) {
    auto byte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

TrailRenderer::TrailRenderer() {
    _points.reserve(MAX_POINTS);
    // The extra place is for the object's live position, which Draw may add after the recorded
    // points.
    _projected.reserve(MAX_POINTS + 1);
}

void TrailRenderer::LateUpdate() {
    Record(Time::Current().TimeSinceStart());
}

void TrailRenderer::Record(float now) {
    _now = now;
    // Times ascend, so the first point still young enough ends the expired ones; if there is none,
    // all go. This comes before the emitting check so that a stopped trail still runs out.
    const auto expired =
        std::find_if(_points.begin(), _points.end(), [&](const Point& p) { return now - p.Time <= _time; });
    _points.erase(_points.begin(), expired);
    if (!_emitting) return;
    const glm::vec3 position = transform().Position();
    // Measured from the last recorded point, so slow movement adds up: at 0.04 a frame and a
    // minimum of 0.1, every third frame records.
    if (!_points.empty() && glm::distance(_points.back().Position, position) < _minVertexDistance) return;
    if (_points.size() == MAX_POINTS) _points.erase(_points.begin());
    _points.push_back({position, now});
}

// Drops points that the ribbon would pass through anyway: a straight bolt's trail becomes one quad,
// and every triangle saved is one less for a software rasteriser to set up.
void TrailRenderer::Simplify() {
    if (_projected.size() < 3) return;
    std::size_t kept = 0;
    // Compacts in place: kept stays below i, so a write never reaches a point not yet examined.
    // Both end points always survive.
    for (std::size_t i = 1; i + 1 < _projected.size(); ++i) {
        const Projected& from = _projected[kept];
        const Projected& to = _projected[i + 1];
        const Projected& p = _projected[i];
        const glm::vec2 span = to.Pixel - from.Pixel;
        const float length = glm::length(span);
        // The fraction of the way along the span at which the point lies. With a span of (10, 0)
        // and a point at (4, 0.3) from its start, t is 0.4 and offLine 0.3, so width and alpha are
        // compared with their blend at 0.4. A span of no length gives 0, which fails the test
        // below and keeps the point.
        const float t = length > 0.0f ? glm::dot(p.Pixel - from.Pixel, span) / (length * length) : 0.0f;
        const float offLine =
            length > 0.0f
                ? std::abs(span.x * (p.Pixel.y - from.Pixel.y) - span.y * (p.Pixel.x - from.Pixel.x)) / length
                : glm::length(p.Pixel - from.Pixel);
        const float offWidth = std::abs(glm::mix(from.HalfWidth, to.HalfWidth, t) - p.HalfWidth);
        const float offAlpha = std::abs(glm::mix(from.Color.a, to.Color.a, t) - p.Color.a);
        const bool straight = t > 0.0f && t < 1.0f && offLine < SIMPLIFY_PIXELS &&
                              offWidth < SIMPLIFY_PIXELS && offAlpha < SIMPLIFY_ALPHA;
        if (!straight) _projected[++kept] = p;
    }
    _projected[++kept] = _projected.back();
    _projected.resize(kept + 1);
}

void TrailRenderer::Draw(TriangleBatch& batch, const RenderView& view) {
    _projected.clear();
    auto add = [&](const glm::vec3& position, float time) {
        const RenderView::Point p = view.Project(position);
        // 0 is the newest and 1 the oldest. A lifetime of zero counts as fully aged, which avoids
        // dividing by zero.
        const float age = _time > 0.0f ? std::clamp((_now - time) / _time, 0.0f, 1.0f) : 1.0f;
        const float width = glm::mix(_startWidth, _endWidth, age);
        _projected.push_back({p.Pixel, p.Depth, 0.5f * width * view.PixelsPerUnit(p.Depth),
                              glm::mix(_startColor, _endColor, age)});
    };
    for (const Point& point : _points) add(point.Position, point.Time);
    // The newest stretch reaches the object even between recorded points.
    if (_emitting && !_points.empty() && transform().Position() != _points.back().Position)
        add(transform().Position(), _now);
    Simplify();
    if (_projected.size() < 2) return;

    const std::size_t last = _projected.size() - 1;
    SDL_Vertex previous[2];
    for (std::size_t i = 0; i <= last; ++i) {
        const Projected& p = _projected[i];
        // Inner points take their direction from both neighbours, so a bend is shared between the
        // two quads meeting there; the end points use their single neighbour.
        const glm::vec2 along =
            _projected[std::min(i + 1, last)].Pixel - _projected[i == 0 ? 0 : i - 1].Pixel;
        const float length = glm::length(along);
        // Coinciding neighbours give no direction, so the ribbon narrows to nothing here instead
        // of dividing by zero.
        const glm::vec2 normal =
            length > 0.0f ? glm::vec2(-along.y, along.x) / length * p.HalfWidth : glm::vec2(0.0f);
        const SDL_Color color = ToSdl(p.Color);
        const SDL_Vertex left{{p.Pixel.x + normal.x, p.Pixel.y + normal.y}, color, {0.0f, 0.0f}};
        const SDL_Vertex right{{p.Pixel.x - normal.x, p.Pixel.y - normal.y}, color, {0.0f, 0.0f}};
        // A stretch with either end nearer than the near plane is left out, yet its edge is still
        // stored below, so the next quad starts from its true neighbour.
        if (i > 0 && p.Depth >= view.NearClip && _projected[i - 1].Depth >= view.NearClip) {
            // The corners run round the outline; swapping the last two would make the quad cross
            // itself.
            const SDL_Vertex quad[4] = {previous[0], left, right, previous[1]};
            batch.AddQuad(quad, (p.Depth + _projected[i - 1].Depth) * 0.5f);
        }
        previous[0] = left;
        previous[1] = right;
    }
}

}  // namespace engine
