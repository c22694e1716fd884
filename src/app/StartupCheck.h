#pragma once
#include "engine/core/Component.h"

namespace app {

// Stops the game at its first frame when the catalogue it needs is unusable (no ship or no
// weapon): the error is logged and the process exits non-zero instead of starting broken.
class StartupCheck final : public engine::Component {
public:
    static bool Failed() { return _failed; }

protected:
    void Start() override;

private:
    static inline bool _failed = false;
};

}  // namespace app
