/*
 * Forwards text input requests to SDL while its video subsystem is initialised; otherwise
 * switching does nothing and the state reads as inactive.
 */
#include "engine/platform/TextInput.h"

#include <SDL.h>

namespace engine {
namespace {

bool HasVideo() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

void TextInput::SetActive(bool active) {
    if (!HasVideo()) return;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool TextInput::IsActive() {
    return HasVideo() && SDL_IsTextInputActive() == SDL_TRUE;
}

}  // namespace engine
