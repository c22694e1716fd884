#pragma once

namespace engine {

struct PointerEventData;

// Receives a press that lands on its object or a child that does not take it.
class IPointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;

protected:
    ~IPointerDownHandler() = default;
};

}  // namespace engine
