#pragma once

namespace engine {

// Where a text block sits inside its rectangle; each line is aligned on its own horizontally.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace engine
