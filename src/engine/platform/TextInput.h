#pragma once

namespace engine {

// Switches the platform's text input (SDL_TEXTINPUT events, the on-screen keyboard on phones)
// for a focused text field. Without a window, as in headless runs and tests, it does nothing.
// SDL starts with text input on for desktop windows.
class TextInput {
public:
    static void SetActive(bool active);
    static bool IsActive();
};

}  // namespace engine
