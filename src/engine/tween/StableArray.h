#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// A growable array whose elements never move: it grows by whole blocks, so a reference taken
// before a growth stays valid after it. The tween pools rely on this because callbacks running
// inside an update may start tweens and grow the pool under the update's feet.
template <class T>
class StableArray {
public:
    uint32_t Size() const { return _size; }

    // Appends `count` value-initialised elements in one new block.
    void Grow(uint32_t count) {
        if (count == 0) return;
        _blocks.push_back({std::make_unique<T[]>(count), _size, count});
        _size += count;
    }

    // `index` must be below Size(). A handful of blocks at most (growth doubles), so a linear
    // search beats anything cleverer.
    T& operator[](uint32_t index) {
        for (std::size_t b = 0; b + 1 < _blocks.size(); ++b)
            if (index - _blocks[b].Base < _blocks[b].Count) return _blocks[b].Items[index - _blocks[b].Base];
        return _blocks.back().Items[index - _blocks.back().Base];
    }

    std::size_t BlockCount() const { return _blocks.size(); }
    uint32_t BlockBase(std::size_t block) const { return _blocks[block].Base; }
    uint32_t BlockSize(std::size_t block) const { return _blocks[block].Count; }
    std::span<T> BlockItems(std::size_t block) { return {_blocks[block].Items.get(), _blocks[block].Count}; }

private:
    struct Block {
        std::unique_ptr<T[]> Items;
        uint32_t Base;
        uint32_t Count;
    };
    std::vector<Block> _blocks;
    uint32_t _size = 0;
};

}  // namespace engine
