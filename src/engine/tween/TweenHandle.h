#pragma once
#include <cstdint>

namespace engine {

class TweenManager;

// Weak reference to a running tween or sequence. Copies are cheap and all refer to the same tween.
// Once the tween finishes or is killed every handle to it goes inert for good: queries answer
// false and commands do nothing, even after its pool slot is reused by another tween. A
// default-constructed handle is inert from the start.
//
// A tween inserted into a sequence belongs to the sequence: control the sequence instead (Kill on
// the inner tween's handle does nothing; IsActive follows the sequence).
class TweenHandle {
public:
    TweenHandle() = default;

    // True from creation, through the delay, until it completes or is killed. Cheap: routines
    // wait for a tween by polling it.
    bool IsActive() const;

    // Stops it. Without `complete` values stay where they are and no callback runs. With
    // `complete` every value jumps to its end and the completion callbacks run (the tween's, a
    // sequence's and those of its nested tweens; callbacks inserted into a sequence's timeline do
    // not); a tween that loops forever has no end, so it just stops where it is, silently.
    // Safe to call from inside any tween callback, including the tween's own.
    void Kill(bool complete = false) const;

    bool IsSequence() const { return _isSequence; }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

protected:
    // Where a handle points: its manager's serial, the record's index and the record's generation,
    // named so that the three numbers cannot be passed in the wrong order.
    struct Address {
        uint32_t Manager;
        uint32_t Index;
        uint32_t Generation;
    };

    TweenHandle(const Address& address, bool isSequence)
        : _manager(address.Manager),
          _index(address.Index),
          _generation(address.Generation),
          _isSequence(isSequence) {}

    TweenManager* Manager() const;

    uint32_t _manager = 0;
    uint32_t _index = 0;
    uint32_t _generation = 0;
    bool _isSequence = false;

private:
    friend class TweenManager;
};

}  // namespace engine
