#pragma once

namespace engine {

struct PointerEventData;

// Told when a press it drags moves past the drag threshold.
class IBeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;

protected:
    ~IBeginDragHandler() = default;
};

}  // namespace engine
