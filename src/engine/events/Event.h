#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace engine {

// Multicast event for the game's static events. A listener is known by its identity, so it can
// remove itself later: (object, member function), a free function, or a caller-chosen key with a
// small callable. Like a delegate, the same identity may be added twice; removal takes the last.
//
// A raise reaches, in subscription order, exactly the listeners present when it began and not
// removed since; listeners added meanwhile hear from the next raise. Listeners may add, remove and
// raise again from inside a delivery. Raising never allocates: removals made during a delivery are
// only marked and compacted when the outermost raise returns.
//
// Arguments are passed on to every listener as they are: use `const std::string&` rather than
// `std::string` so a raise does not copy per listener.
template <class... Args>
class Event {
public:
    using Function = void (*)(Args...);
    static constexpr size_t INLINE_CALLABLE_SIZE = 32;
    static constexpr size_t INITIAL_CAPACITY = 8;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <auto Method, class T>
    void Subscribe(T* object) {
        Add(MemberSlot<Method>(object));
    }
    template <auto Method, class T>
    void Unsubscribe(T* object) {
        Remove(MemberSlot<Method>(object));
    }

    void Subscribe(Function function) { Add(FreeSlot(function)); }
    void Unsubscribe(Function function) { Remove(FreeSlot(function)); }

    // The callable is copied into the listener's slot, so it must be small and trivially
    // copyable (a lambda capturing a few pointers or numbers).
    template <class F>
    void Subscribe(const void* key, const F& callable) {
        static_assert(sizeof(F) <= INLINE_CALLABLE_SIZE, "callable too large for the inline slot");
        static_assert(alignof(F) <= alignof(std::max_align_t), "callable over-aligned");
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                      "capture only pointers and plain values");
        static_assert(std::is_invocable_v<const F&, Args...>, "callable must be const-invocable");
        Slot slot = KeyedSlot(key);
        slot.Invoke = &InvokeKeyed<F>;
        std::construct_at(reinterpret_cast<F*>(slot.Storage), callable);
        Add(slot);
    }
    void Unsubscribe(const void* key) { Remove(KeyedSlot(key)); }

    bool HasListeners() const { return _liveCount > 0; }

    void Raise(Args... args) {
        const size_t count = _slots.size();
        DeliveryScope scope(*this);
        for (size_t i = 0; i < count; ++i) {
            if (_slots[i].Removed) continue;
            // A copy: a listener that subscribes may grow the storage under the running call.
            const Slot slot = _slots[i];
            slot.Invoke(slot, args...);
        }
    }

    // Raises only when someone listens; returns whether it did.
    bool RaiseIfListened(Args... args) {
        if (!HasListeners()) return false;
        Raise(args...);
        return true;
    }

private:
    struct Slot;
    using Invoker = void (*)(const Slot&, Args...);

    // Identity is (Object, Tag, Function): member = (object, method tag, null), free function =
    // (null, null, function), keyed = (key, keyed tag, null).
    struct Slot {
        Invoker Invoke = nullptr;
        const void* Object = nullptr;
        const void* Tag = nullptr;
        Function Free = nullptr;
        bool Removed = false;
        alignas(std::max_align_t) unsigned char Storage[INLINE_CALLABLE_SIZE] = {};
    };

    // Keeps the delivery depth right even when a listener throws.
    class DeliveryScope {
    public:
        explicit DeliveryScope(Event& event) : _event(event) { ++_event._delivering; }
        ~DeliveryScope() {
            if (--_event._delivering == 0 && _event._hasMarked) _event.Compact();
        }
        DeliveryScope(const DeliveryScope&) = delete;
        DeliveryScope& operator=(const DeliveryScope&) = delete;

    private:
        Event& _event;
    };

    // One distinct address per member function, which function addresses do not promise.
    template <auto Method>
    static constexpr char METHOD_TAG = 0;
    static constexpr char KEYED_TAG = 0;

    template <auto Method, class T>
    static Slot MemberSlot(T* object) {
        Slot slot;
        slot.Invoke = &InvokeMember<Method, T>;
        slot.Object = object;
        slot.Tag = &METHOD_TAG<Method>;
        return slot;
    }
    static Slot FreeSlot(Function function) {
        Slot slot;
        slot.Invoke = &InvokeFree;
        slot.Free = function;
        return slot;
    }
    static Slot KeyedSlot(const void* key) {
        Slot slot;
        slot.Object = key;
        slot.Tag = &KEYED_TAG;
        return slot;
    }

    template <auto Method, class T>
    static void InvokeMember(const Slot& slot, Args... args) {
        std::invoke(Method, static_cast<T*>(const_cast<void*>(slot.Object)), args...);
    }
    static void InvokeFree(const Slot& slot, Args... args) { slot.Free(args...); }
    template <class F>
    static void InvokeKeyed(const Slot& slot, Args... args) {
        (*std::launder(reinterpret_cast<const F*>(slot.Storage)))(args...);
    }

    static bool SameIdentity(const Slot& a, const Slot& b) {
        return a.Object == b.Object && a.Tag == b.Tag && a.Free == b.Free;
    }

    void Add(const Slot& slot) {
        if (_slots.capacity() == 0) _slots.reserve(INITIAL_CAPACITY);
        _slots.push_back(slot);
        ++_liveCount;
    }

    void Remove(const Slot& identity) {
        for (size_t i = _slots.size(); i-- > 0;) {
            Slot& slot = _slots[i];
            if (slot.Removed || !SameIdentity(slot, identity)) continue;
            --_liveCount;
            if (_delivering > 0) {
                slot.Removed = true;  // indices of the running deliveries must stay valid
                _hasMarked = true;
            } else {
                _slots.erase(_slots.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
    }

    void Compact() {
        std::erase_if(_slots, [](const Slot& slot) { return slot.Removed; });
        _hasMarked = false;
    }

    std::vector<Slot> _slots;
    size_t _liveCount = 0;
    int _delivering = 0;
    bool _hasMarked = false;
};

}  // namespace engine
