#pragma once

namespace engine {

struct PointerEventData;

// Receives the release of a press it took, wherever the pointer is then.
class IPointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;

protected:
    ~IPointerUpHandler() = default;
};

}  // namespace engine
