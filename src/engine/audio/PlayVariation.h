#pragma once

namespace engine {

// How far one play of a sound may stray from it, so a sound heard many times does not drone:
// the pitch by up to +-Pitch (0.05: five per cent, capped at Audio::MAX_PITCH_VARIATION) and the
// volume down by up to Volume (never louder than authored).
struct PlayVariation {
    float Pitch = 0.0f;
    float Volume = 0.0f;
};

}  // namespace engine
