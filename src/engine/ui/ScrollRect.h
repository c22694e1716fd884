#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A scroll view: its content (a child of the viewport) moves under a drag or the mouse wheel and
// stops at the ends, so it never shows past its first or last edge. Released drags glide on and
// slow down when inertia is on. The viewport is the scroll rect's own rect unless set; give it a
// RectMask2D to clip the content. Normalized positions run from 0 (bottom or left end) to 1.
// The movement type says whether a position set by code is kept within the ends too.
class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    static constexpr float DEFAULT_DECELERATION_RATE = 0.135f;  // velocity kept after one second
    static constexpr float DEFAULT_SCROLL_SENSITIVITY = 50.0f;  // canvas units per wheel step

    // What is kept within the ends. Clamped: the content, whoever moved it, so a content that
    // shrank or was placed past an end by code comes back on the next frame. PlayerClamped: only
    // the player's drags, wheel steps and glides; a position set by code (a write of the content's
    // anchored position, a tween driving it) stays until the player next drags or scrolls.
    enum class MovementType : uint8_t { Clamped, PlayerClamped };

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    RectTransform& Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool Horizontal() const { return _enabledAxes[0]; }
    void SetHorizontal(bool enabled) { _enabledAxes[0] = enabled; }
    bool Vertical() const { return _enabledAxes[1]; }
    void SetVertical(bool enabled) { _enabledAxes[1] = enabled; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float sensitivity) { _scrollSensitivity = sensitivity; }

    // In viewport units per second.
    glm::vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = glm::vec2(0.0f); }

    // 1 shows the top of the content, 0 its bottom.
    float VerticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // 0 shows the left of the content, 1 its right.
    float HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        glm::vec2 Min{0.0f};
        glm::vec2 Max{0.0f};
        glm::vec2 Size() const { return Max - Min; }
    };

    Bounds ViewBounds() const;
    // The content's extent in viewport space, grown to the view's size where it is smaller so
    // that a short content rests at its pivot's side.
    Bounds ContentBounds() const;
    // How far the content must move back, after moving by `delta`, to stay within the ends.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    bool ScreenToViewport(glm::vec2 screen, glm::vec2& local) const;
    void MoveContentTo(glm::vec2 anchoredPosition);
    // PlayerClamped only: whether code has moved the content since the scroll rect last did.
    bool MovedByCode(glm::vec2 position) const;
    // The player takes over from a position held for code: the content comes back within the
    // ends first, so the drag or wheel step starts from there and no glide is measured from the jump.
    void ReleaseCodePosition();
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);

    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _enabledAxes[2] = {false, true};
    MovementType _movementType = MovementType::Clamped;
    bool _inertia = true;
    float _decelerationRate = DEFAULT_DECELERATION_RATE;
    float _scrollSensitivity = DEFAULT_SCROLL_SENSITIVITY;
    glm::vec2 _velocity{0.0f};
    glm::vec2 _previousPosition{0.0f};
    glm::vec2 _pointerStart{0.0f};
    glm::vec2 _contentStart{0.0f};
    bool _dragging = false;
    // Where the scroll rect itself last left the content; a difference is a move by code.
    glm::vec2 _lastOwnPosition{0.0f};
    // A position set by code is being kept (PlayerClamped) until the player moves the content.
    bool _heldByCode = false;
};

}  // namespace engine
