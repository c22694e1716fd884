#pragma once

namespace engine {

// One note of a music loop: which instrument plays which key (MIDI numbering, 69 is A 440 Hz),
// from which step and for how many steps.
struct Note {
    int Instrument = 0;
    int Key = 69;
    float Step = 0.0f;
    float Length = 1.0f;
};

}  // namespace engine
