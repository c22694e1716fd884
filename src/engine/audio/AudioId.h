#pragma once

namespace engine {

// A sound or a music track added to one Audio, by its place in the order of adding. A default one
// names nothing, and playing it does nothing.
template <class Tag>
struct AudioId {
    static constexpr int NONE = -1;
    int Index = NONE;

    bool IsValid() const { return Index != NONE; }
    bool operator==(const AudioId&) const = default;
};

using SoundId = AudioId<struct SoundTag>;
using TrackId = AudioId<struct TrackTag>;

}  // namespace engine
