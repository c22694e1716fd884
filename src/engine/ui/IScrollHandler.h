#pragma once

namespace engine {

struct PointerEventData;

// Receives the mouse wheel while the mouse is over its object.
class IScrollHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;

protected:
    ~IScrollHandler() = default;
};

}  // namespace engine
