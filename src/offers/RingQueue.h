#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace offers {

// A first-in first-out queue on one ring of slots that only grows. Unlike std::deque, steady
// traffic through it allocates nothing once it has held its largest count.
template <class T>
class RingQueue {
public:
    bool Empty() const { return _count == 0; }
    std::size_t Size() const { return _count; }

    void Push(const T& value) {
        if (_count == _slots.size()) Grow();
        _slots[(_head + _count) % _slots.size()] = value;
        ++_count;
    }
    // The oldest value; the queue must not be empty.
    T Pop() {
        T value = _slots[_head];
        _head = (_head + 1) % _slots.size();
        --_count;
        return value;
    }

private:
    static constexpr std::size_t MIN_SLOTS = 8;

    // Unrolls the ring into a larger one, oldest first.
    void Grow() {
        std::vector<T> grown(std::max(MIN_SLOTS, _slots.size() * 2));
        for (std::size_t i = 0; i < _count; ++i) grown[i] = _slots[(_head + i) % _slots.size()];
        _slots.swap(grown);
        _head = 0;
    }

    std::vector<T> _slots;
    std::size_t _head = 0;
    std::size_t _count = 0;
};

}  // namespace offers
