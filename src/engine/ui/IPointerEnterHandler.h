#pragma once

namespace engine {

struct PointerEventData;

// Told when a pointer comes over its object (the mouse hovering, a finger pressing).
class IPointerEnterHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;

protected:
    ~IPointerEnterHandler() = default;
};

}  // namespace engine
