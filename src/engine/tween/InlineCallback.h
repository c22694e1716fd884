#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// A void() callable kept inside the object, never on the heap: tween callbacks are set on every
// tween start, and a fresh std::function each time would allocate. Captures up to CAPACITY bytes
// fit (a `this`, a few handles and values, or one std::function); larger ones fail to compile.
class InlineCallback {
public:
    static constexpr std::size_t CAPACITY = 48;

    InlineCallback() = default;

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineCallback> &&
             std::is_invocable_v<std::remove_cvref_t<F>&>)
        InlineCallback(F&& function) {  // implicit, so callers pass lambdas as they are
        using Fn = std::remove_cvref_t<F>;
        static_assert(sizeof(Fn) <= CAPACITY, "tween callback captures more than 48 bytes: capture less");
        static_assert(alignof(Fn) <= alignof(std::max_align_t), "tween callback is over-aligned");
        static_assert(std::is_nothrow_move_constructible_v<Fn>, "tween callback must be nothrow movable");
        std::construct_at(reinterpret_cast<Fn*>(_storage), std::forward<F>(function));
        _ops = &OPS<Fn>;
    }

    InlineCallback(InlineCallback&& other) noexcept { TakeFrom(other); }
    InlineCallback& operator=(InlineCallback&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineCallback(const InlineCallback&) = delete;
    InlineCallback& operator=(const InlineCallback&) = delete;
    ~InlineCallback() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    void operator()() { _ops->Invoke(_storage); }

    void Reset() {
        if (_ops) _ops->Destroy(_storage);
        _ops = nullptr;
    }

private:
    struct Ops {
        void (*Invoke)(void* self);
        void (*Relocate)(void* from, void* to);  // move-construct into `to`, destroy `from`
        void (*Destroy)(void* self);
    };

    template <class Fn>
    static Fn& As(void* storage) {
        return *std::launder(reinterpret_cast<Fn*>(storage));
    }

    template <class Fn>
    static constexpr Ops OPS = {
        [](void* self) { As<Fn>(self)(); },
        [](void* from, void* to) {
            std::construct_at(reinterpret_cast<Fn*>(to), std::move(As<Fn>(from)));
            std::destroy_at(&As<Fn>(from));
        },
        [](void* self) { std::destroy_at(&As<Fn>(self)); },
    };

    void TakeFrom(InlineCallback& other) {
        if (!other._ops) return;
        other._ops->Relocate(other._storage, _storage);
        _ops = std::exchange(other._ops, nullptr);
    }

    alignas(std::max_align_t) std::byte _storage[CAPACITY];
    const Ops* _ops = nullptr;
};

}  // namespace engine
