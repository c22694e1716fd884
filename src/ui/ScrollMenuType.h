#pragma once
#include <cstdint>

namespace ui {

// The screens the navigation bar switches between.
enum class ScrollMenuType : int32_t {
    None = -1,
    Settings = 0,
    MainMenu = 1,
    Shop = 2,
};

}  // namespace ui
