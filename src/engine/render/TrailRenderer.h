#pragma once
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Renderer.h"

namespace engine {

// A ribbon behind a moving object: its world positions over the last Time() seconds of scaled
// time, drawn facing the camera, with width and colour running from the newest point (start) to
// the oldest (end). Positions are recorded after LateUpdate's movement, at most one per
// MinVertexDistance().
class TrailRenderer final : public Renderer {
public:
    static constexpr std::size_t MAX_POINTS = 128;

    // The buffers get their room here rather than when the trail wakes: a pooled copy made at a
    // match's set-up wakes mid-match, on the frame it is first taken.
    TrailRenderer();

    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) { _minVertexDistance = distance; }
    float StartWidth() const { return _startWidth; }
    void SetStartWidth(float width) { _startWidth = width; }
    float EndWidth() const { return _endWidth; }
    void SetEndWidth(float width) { _endWidth = width; }
    const glm::vec4& StartColor() const { return _startColor; }
    void SetStartColor(const glm::vec4& color) { _startColor = color; }
    const glm::vec4& EndColor() const { return _endColor; }
    void SetEndColor(const glm::vec4& color) { _endColor = color; }

    // A trail that does not emit records nothing new; what it has still fades away.
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    void Clear() { _points.clear(); }

    // Recorded points, oldest first.
    std::size_t PositionCount() const { return _points.size(); }
    const glm::vec3& GetPosition(std::size_t index) const { return _points[index].Position; }

    void Draw(TriangleBatch& batch, const RenderView& view) override;

protected:
    void LateUpdate() override;

private:
    struct Point {
        glm::vec3 Position;
        float Time;
    };
    struct Projected {
        glm::vec2 Pixel;
        float Depth;
        float HalfWidth;
        glm::vec4 Color;
    };

    void Record(float now);
    void Simplify();

    float _time = 0.5f;
    float _minVertexDistance = 0.1f;
    float _startWidth = 0.2f;
    float _endWidth = 0.0f;
    glm::vec4 _startColor{1.0f};
    glm::vec4 _endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool _emitting = true;
    float _now = 0.0f;
    std::vector<Point> _points;
    std::vector<Projected> _projected;  // scratch
};

}  // namespace engine
