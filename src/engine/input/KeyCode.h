#pragma once
#include <cstddef>

namespace engine {

// Keyboard keys by their meaning on a US layout. Backends translate their own key codes.
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter,
    Escape, Return, Backspace, Tab, Space, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};

inline constexpr size_t KEY_CODE_COUNT = static_cast<size_t>(KeyCode::Count);

}  // namespace engine
