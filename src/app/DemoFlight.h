#pragma once
#include "engine/core/Component.h"

namespace app {

// Flies its object along a slow figure of eight on the playfield, nose first, so its trail draws.
class DemoFlight final : public engine::Component {
public:
    float Speed = 0.6f;  // laps per ten seconds
    float Width = 2.0f;
    float Height = 3.5f;

protected:
    void Update() override;

private:
    float _phase = 0.0f;
};

}  // namespace app
