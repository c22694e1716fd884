#pragma once

namespace engine {

// What a line wider than its maximum width becomes when it is not wrapped (or a single word is
// wider than the width): cut at the rectangle's edge, or shortened to end with "...".
enum class TextOverflow { Clip, Ellipsis };

}  // namespace engine
