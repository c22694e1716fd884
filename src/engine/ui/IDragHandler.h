#pragma once

namespace engine {

struct PointerEventData;

// Receives every move of a press once it is a drag. The nearest drag handler above the pressed
// object takes the press's drag, so a button inside a scroll view leaves dragging to the view.
class IDragHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;

protected:
    ~IDragHandler() = default;
};

}  // namespace engine
