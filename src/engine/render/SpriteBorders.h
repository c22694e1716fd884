#pragma once

namespace engine {

// The fixed edges of a 9-sliced sprite, in pixels: the corners keep their size and the edges
// stretch along one axis only.
struct SpriteBorders {
    float Left = 0.0f;
    float Top = 0.0f;
    float Right = 0.0f;
    float Bottom = 0.0f;

    bool IsZero() const { return Left <= 0.0f && Top <= 0.0f && Right <= 0.0f && Bottom <= 0.0f; }
    friend bool operator==(const SpriteBorders&, const SpriteBorders&) = default;
};

}  // namespace engine
