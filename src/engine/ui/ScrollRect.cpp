/*
 * Moves the content by its anchored position in answer to drags, wheel steps, glides and
 * normalized positions. Drag and wheel handlers move it at once, adding the correction from
 * CalculateOffset that keeps it within the ends. LateUpdate then glides, corrects content that
 * ended up outside, and measures the velocity a released drag starts with. Moves go through
 * MoveContentTo, which records them so that a position written by other code can be told apart.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

namespace {

constexpr float EPSILON = 0.001f;
constexpr float MIN_SPEED = 1.0f;  // slower than this counts as stopped

}  // namespace

RectTransform& ScrollRect::Viewport() const {
    if (RectTransform* viewport = _viewport.Get()) return *viewport;
    return RectTransform::Of(gameObject());
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* content = _content.Get();
    // Starts from the press position, so the distance the pointer covered before the drag began
    // counts too.
    if (!content || !ScreenToViewport(eventData.PressPosition, _pointerStart)) return;
    // Comes before _contentStart is read, as it may move the content.
    if (_heldByCode) ReleaseCodePosition();
    _dragging = true;
    _contentStart = content->AnchoredPosition();
    StopMovement();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* content = _content.Get();
    glm::vec2 local;
    if (!_dragging || !content || !ScreenToViewport(eventData.Position, local)) return;
    // Measured from the start of the drag, not from the last event, so overshoot is not lost: if
    // the content stopped at 70 while the pointer went on to 100, it moves again only once the
    // pointer is back below 70.
    glm::vec2 target = _contentStart + (local - _pointerStart);
    const glm::vec2 current = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis)
        if (!_enabledAxes[axis]) target[axis] = current[axis];
    // The bounds are measured where the content is now, so the offset is asked for the step from
    // there, not for the whole drag.
    target += CalculateOffset(target - current);
    MoveContentTo(target);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    RectTransform* content = _content.Get();
    if (!content) return;
    if (_heldByCode) ReleaseCodePosition();
    glm::vec2 delta = eventData.ScrollDelta;
    delta.y = -delta.y;  // the wheel rolled up shows what is above
    // With one axis enabled, the stronger wheel direction drives it: on a vertical view a wheel
    // delta of (3, 1) scrolls by 3 steps.
    if (_enabledAxes[1] && !_enabledAxes[0] && std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    if (_enabledAxes[0] && !_enabledAxes[1] && std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    for (int axis = 0; axis < 2; ++axis)
        if (!_enabledAxes[axis]) delta[axis] = 0.0f;
    const glm::vec2 step = delta * _scrollSensitivity;
    const glm::vec2 target = content->AnchoredPosition() + step;
    MoveContentTo(target + CalculateOffset(step));
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (!content) return;
    const float dt = Time::Current().UnscaledDeltaTime();
    glm::vec2 position = content->AnchoredPosition();
    // Checked before this frame's own movement, which would overwrite the position being compared.
    if (MovedByCode(position)) {
        _heldByCode = true;
        StopMovement();  // a glide would carry the content away from where code put it
    }
    if (_heldByCode) {
        // Following the held position each frame keeps a later velocity from being measured across
        // the move.
        _lastOwnPosition = _previousPosition = position;
        return;
    }
    if (!_dragging && _inertia && _velocity != glm::vec2(0.0f) && dt > 0.0f) {
        // The power makes the slowdown independent of frame rate: at a rate of 0.135, half a
        // second keeps about 0.367 of the velocity, and two such halves keep 0.135.
        _velocity *= std::pow(_decelerationRate, dt);
        for (int axis = 0; axis < 2; ++axis)
            if (std::abs(_velocity[axis]) < MIN_SPEED || !_enabledAxes[axis]) _velocity[axis] = 0.0f;
        position += _velocity * dt;
    }
    // Content that shrank or was moved by code comes back within the ends.
    const glm::vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    // Reaching an end stops the glide on that axis only; the other goes on.
    for (int axis = 0; axis < 2; ++axis)
        if (offset[axis] != 0.0f) _velocity[axis] = 0.0f;
    position += offset;
    // Blends towards the latest speed to smooth jitter: 10 units in 0.02 s is 500 per second,
    // taken at a weight of 0.2, so a velocity of 0 becomes 100. A pointer held still lets it fade
    // before release.
    if (_dragging && _inertia && dt > 0.0f)
        _velocity = glm::mix(_velocity, (position - _previousPosition) / dt, std::min(dt * 10.0f, 1.0f));
    if (position != content->AnchoredPosition()) MoveContentTo(position);
    _lastOwnPosition = _previousPosition = position;
}

// Otherwise a drag or glide under way would carry on when the component is enabled again.
void ScrollRect::OnDisable() {
    _dragging = false;
    StopMovement();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const UiRect rect = Viewport().Rect();
    return {rect.Min(), rect.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* content = _content.Get();
    if (!content) return {};
    const RectTransform& viewport = Viewport();
    const std::array<glm::vec3, 4> corners = content->WorldCorners();
    Bounds bounds{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (const glm::vec3& corner : corners) {
        // Going through world corners takes the content's own scale into account.
        const glm::vec2 local(viewport.transform().InverseTransformPoint(corner));
        bounds.Min = glm::min(bounds.Min, local);
        bounds.Max = glm::max(bounds.Max, local);
    }
    const Bounds view = ViewBounds();
    const glm::vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // A content 100 high in a view of 300 misses 200. With its pivot at the top (1), all 200
        // are added below, so its top edge rests at the view's top.
        const float missing = view.Size()[axis] - bounds.Size()[axis];
        if (missing <= 0.0f) continue;
        bounds.Min[axis] -= missing * pivot[axis];
        bounds.Max[axis] += missing * (1.0f - pivot[axis]);
    }
    return bounds;
}

// `delta` is added in viewport units, which fits a content directly below the viewport. For a view
// from 0 to 300 and content from -200 to 300, a delta of -40 leaves a gap of 40 at the top and
// returns 40; a delta of 250 lifts the bottom to 50 and returns -50. ContentBounds is at least as
// large as the view, so both ends cannot gap at once.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (!_content) return offset;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!_enabledAxes[axis]) continue;
        const float min = content.Min[axis] + delta[axis];
        const float max = content.Max[axis] + delta[axis];
        const float maxOffset = view.Max[axis] - max;
        const float minOffset = view.Min[axis] - min;
        // A gap at the top (right) end pulls the content up (right), one at the bottom (left) end
        // pushes it back down (left).
        if (maxOffset > EPSILON)
            offset[axis] = maxOffset;
        else if (minOffset < -EPSILON)
            offset[axis] = minOffset;
    }
    return offset;
}

bool ScrollRect::ScreenToViewport(glm::vec2 screen, glm::vec2& local) const {
    local = glm::vec2(Viewport().transform().InverseTransformPoint(glm::vec3(screen, 0.0f)));
    // Refusing non-finite points keeps them out of the content's position.
    return std::isfinite(local.x) && std::isfinite(local.y);
}

void ScrollRect::MoveContentTo(glm::vec2 anchoredPosition) {
    RectTransform* content = _content.Get();
    if (!content) return;
    content->SetAnchoredPosition(anchoredPosition);
    // Read back rather than taken from the argument, because MovedByCode compares exactly.
    _lastOwnPosition = content->AnchoredPosition();
}

void ScrollRect::ReleaseCodePosition() {
    _heldByCode = false;
    RectTransform* content = _content.Get();
    if (!content) return;
    const glm::vec2 position = content->AnchoredPosition() + CalculateOffset(glm::vec2(0.0f));
    MoveContentTo(position);
    _previousPosition = position;
}

bool ScrollRect::MovedByCode(glm::vec2 position) const {
    // Anchored positions are compared, so a viewport resize, which shifts only the local position,
    // does not count as a move.
    return _movementType == MovementType::PlayerClamped && !_dragging && position != _lastOwnPosition;
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = content.Size()[axis] - view.Size()[axis];
    // Nothing is hidden, so the division is skipped; the answer is 0 unless the content reaches
    // below (or left of) the view.
    if (hidden <= EPSILON) return view.Min[axis] > content.Min[axis] + EPSILON ? 1.0f : 0.0f;
    return (view.Min[axis] - content.Min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    // The inverse of NormalizedPosition: with 200 hidden and the view starting at 0, a value of
    // 0.25 wants the content to start at -50, so from -200 it moves by 150.
    const float wantedMin = view.Min[axis] - std::clamp(value, 0.0f, 1.0f) * hidden;
    glm::vec2 position = content->AnchoredPosition();
    position[axis] += wantedMin - bounds.Min[axis];
    MoveContentTo(position);
    _velocity[axis] = 0.0f;
}

}  // namespace engine
