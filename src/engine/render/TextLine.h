#pragma once
#include <string>

namespace engine {

// One laid-out line of text and its width in pixels.
struct TextLine {
    std::string Text;
    float Width = 0.0f;
};

}  // namespace engine
