#pragma once

namespace engine {

// How a filled image reveals itself as its amount grows from 0 to 1. The fill origin is an int
// whose meaning depends on the method:
//   Horizontal  0 = from the left, 1 = from the right
//   Vertical    0 = from the bottom, 1 = from the top
//   Radial360   0 = bottom, 1 = right, 2 = top, 3 = left: where the sweep starts
enum class FillMethod { Horizontal, Vertical, Radial360 };

}  // namespace engine
