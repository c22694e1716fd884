#pragma once

namespace engine {

struct PointerEventData;

// Told when the event system selects its object (a press on it).
class ISelectHandler {
public:
    virtual void OnSelect(PointerEventData& eventData) = 0;

protected:
    ~ISelectHandler() = default;
};

}  // namespace engine
