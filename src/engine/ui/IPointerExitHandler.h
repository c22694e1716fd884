#pragma once

namespace engine {

struct PointerEventData;

// Told when that pointer leaves its object again.
class IPointerExitHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;

protected:
    ~IPointerExitHandler() = default;
};

}  // namespace engine
