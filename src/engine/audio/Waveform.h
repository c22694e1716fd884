#pragma once

namespace engine {

// The oscillator shapes of the synthesizer. Noise is sample-and-hold: it draws a new value once
// per period of the tone's frequency, so a low frequency rumbles and a high one hisses.
enum class Waveform { Sine, Square, Saw, Triangle, Noise };

}  // namespace engine
