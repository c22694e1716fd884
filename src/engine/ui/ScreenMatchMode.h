#pragma once

namespace engine {

// How a root canvas scales its reference resolution to the screen.
enum class ScreenMatchMode {
    // Blends the width and height ratios by the canvas's MatchWidthOrHeight.
    MatchWidthOrHeight,
    // The smaller ratio: the canvas is at least the reference resolution in both directions, so a
    // layout authored for it never overlaps itself, it only gains room.
    Expand,
};

}  // namespace engine
