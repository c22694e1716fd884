#pragma once

namespace engine {

class InputFrame;

// Source of raw input: the platform layer, or a script in tests. The engine polls it once at the
// start of every frame.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Appends everything that happened since the previous poll to `frame` (which arrives empty).
    virtual void Poll(InputFrame& frame) = 0;
};

}  // namespace engine
