#pragma once

namespace engine {

// The loudness of a tone over its length, in seconds: a rise from silence to full level, a fall
// to the sustain level, and a fade that ends at silence exactly on the tone's last sample (the
// fade takes the whole tone when it is shorter than Release).
struct Envelope {
    float Attack = 0.005f;
    float Decay = 0.05f;
    float Sustain = 0.7f;  // 0..1 of full level
    float Release = 0.05f;
};

}  // namespace engine
