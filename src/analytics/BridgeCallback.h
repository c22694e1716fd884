#pragma once
#include <functional>

namespace analytics {

// A callback the bridge can hand on and compare: a function and the object it is called on. Two
// callbacks are the same when both are, so a listener can subscribe and later unsubscribe itself.
template <class... Args>
class BridgeCallback {
public:
    BridgeCallback() = default;

    // `Method` called on `target`.
    template <auto Method, class T>
    static BridgeCallback Of(T* target) {
        return BridgeCallback(
            [](void* self, Args... args) { std::invoke(Method, static_cast<T*>(self), args...); }, target);
    }
    // A free function.
    template <auto Function>
    static BridgeCallback Of() {
        return BridgeCallback([](void*, Args... args) { Function(args...); }, nullptr);
    }

    explicit operator bool() const { return _function != nullptr; }
    void operator()(Args... args) const { _function(_target, args...); }

    bool operator==(const BridgeCallback&) const = default;
    // Some order, for maps keyed by callbacks.
    friend bool operator<(const BridgeCallback& a, const BridgeCallback& b) {
        if (a._function != b._function) return std::less<Thunk>()(a._function, b._function);
        return std::less<void*>()(a._target, b._target);
    }

private:
    using Thunk = void (*)(void*, Args...);
    BridgeCallback(Thunk function, void* target) : _function(function), _target(target) {}

    Thunk _function = nullptr;
    void* _target = nullptr;
};

}  // namespace analytics
