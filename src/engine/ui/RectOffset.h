#pragma once

namespace engine {

// Inner margins of a layout group, in canvas units.
struct RectOffset {
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;

    float Horizontal() const { return Left + Right; }
    float Vertical() const { return Top + Bottom; }

    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

}  // namespace engine
