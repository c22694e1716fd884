#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Records of one kind that keep their address while alive, made from chunks that are never given
// back: once a world has held its most records, making and freeing them allocates nothing.
template <class T>
class RecordPool {
public:
    static constexpr size_t CHUNK = 64;

    // A record holding T(args...), reused or from a new chunk.
    template <class... Args>
    T& Make(Args&&... args) {
        if (_free.empty()) Grow();
        T* record = _free.back();
        _free.pop_back();
        *record = T(std::forward<Args>(args)...);
        return *record;
    }
    void Free(T& record) { _free.push_back(&record); }
    // Room for `count` records at once, made now.
    void Reserve(size_t count) {
        while (_chunks.size() * CHUNK < count) Grow();
    }

private:
    void Grow() {
        _chunks.push_back(std::make_unique<T[]>(CHUNK));
        _free.reserve(_chunks.size() * CHUNK);
        for (size_t i = CHUNK; i > 0; --i) _free.push_back(&_chunks.back()[i - 1]);
    }

    std::vector<std::unique_ptr<T[]>> _chunks;
    std::vector<T*> _free;
};

}  // namespace engine
