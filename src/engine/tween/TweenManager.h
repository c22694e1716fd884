#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/InlineCallback.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/StableArray.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/SequenceRecord.h"
#include "engine/tween/detail/TweenCallbacks.h"
#include "engine/tween/detail/TweenCore.h"
#include "engine/tween/detail/TweenEvent.h"
#include "engine/tween/detail/TweenExtra.h"

namespace engine {

// Owns and advances every tween and sequence of one engine. The engine makes its manager
// Current() and calls Update once per frame; game code starts tweens through Tweens, which uses
// the current manager. Tests may construct their own manager and make it current.
//
// Rules:
// - Update advances scaled tweens by the scaled delta and real-time ones (SetUpdate(true)) by the
//   unscaled delta, so time scale 0 freezes exactly the scaled ones.
// - A tween started outside Update first moves in the next Update. One started during Update
//   (from a callback) first moves in the Update after. Single tweens advance in pool order, then
//   sequences.
// - Tweens and sequences come from pools sized up front (SetCapacity). Running out grows a pool
//   with a warning in the log. Once warm, starting tweens, setting callbacks and advancing them
//   allocate nothing.
// - Starting, killing and completing tweens from inside any callback is safe: killed records are
//   recycled only after the outermost tween operation returns.
// - A tween whose target object is destroyed stops silently at its next write.
class TweenManager {
public:
    static constexpr int DEFAULT_TWEEN_CAPACITY = 200;
    static constexpr int DEFAULT_SEQUENCE_CAPACITY = 50;

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Current();
    static bool HasCurrent();
    // The engine sets its manager when it starts and clears it (nullptr) when it stops. A manager
    // that is destroyed while current clears itself.
    static void SetCurrent(TweenManager* manager);

    void Update(float scaledDelta, float unscaledDelta);

    // Grows the pools to at least this many tweens and sequences (never shrinks them).
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return static_cast<int>(_cores.Size()); }
    int SequenceCapacity() const { return static_cast<int>(_sequences.Size()); }
    // Tweens (nested ones included) and sequences that are still active.
    int ActiveTweenCount() const { return _activeTweens; }
    int ActiveSequenceCount() const { return _activeSequences; }

    // The ease of tweens that set none, OutQuad unless changed. Read when a tween is created.
    Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }

    // Kills every tween and sequence (scene changes, shutdown).
    void KillAll(bool complete = false);

private:
    friend class TweenHandle;
    friend class Tween;
    friend class Sequence;
    friend class Tweens;
    class OperationScope;

    static TweenManager* Find(uint32_t serial);

    // Creation, for Tweens.
    template <class Payload>
    Tween CreateTween(const Payload& payload, float duration, uint8_t options = 0, bool fixedEase = false);
    template <class Payload>
    static constexpr bool IsWide() {
        return sizeof(Payload) > detail::TweenCore::PAYLOAD_SIZE || alignof(Payload) > 8;
    }
    template <class Payload>
    static const detail::TweenOps& OpsFor() {
        static constexpr detail::TweenOps OPS{&Payload::Apply, &Payload::Begin, &Payload::Reverse,
                                              &AdvanceRun<Payload, false>, &AdvanceRun<Payload, true>};
        return OPS;
    }
    engine::Sequence CreateSequence();

    // Handle support.
    detail::TweenCore* FindTween(uint32_t index, uint32_t generation);
    detail::SequenceRecord* FindSequence(uint32_t index, uint32_t generation);
    detail::TweenExtra& ExtraOf(uint32_t index) { return _extras[index]; }
    bool IsActive(const TweenHandle& handle);
    void Kill(const TweenHandle& handle, bool complete);
    void KillTween(uint32_t index, bool complete);
    void KillSequence(uint32_t index, bool complete);
    void ReverseTween(uint32_t index, uint32_t generation);
    void SetCallback(uint32_t& callbacks, detail::TweenEvent event, InlineCallback&& callback);
    void InsertTween(uint32_t sequence, uint32_t generation, const Tween& tween, float time, bool append);
    void AddSequenceCallback(uint32_t sequence, uint32_t generation, float time, bool append,
                             InlineCallback&& callback);

    // Pools. Each tween and sequence pool keeps index lists reserved to its size, so that moving an
    // index between them never allocates.
    struct SlotLists {
        std::vector<uint32_t> Free;
        std::vector<uint32_t> Waiting;  // created during the running Update
        std::vector<uint32_t> Retired;  // released when the outermost operation returns
    };

    uint32_t AcquireTween();
    uint32_t AcquireSequence();
    uint32_t AcquireCallbacks();
    void GrowTweens(uint32_t count);
    void GrowSequences(uint32_t count);
    void GrowCallbacks(uint32_t count);
    template <class PrepareSlot>
    static void FreeNewSlots(SlotLists& lists, uint32_t base, uint32_t total, PrepareSlot prepare);
    void EnsureCallbackPerOwner();
    void GrowWithWarning(uint32_t capacity, const char* what, void (TweenManager::*grow)(uint32_t));
    static uint32_t TakeFree(std::vector<uint32_t>& freeList);
    void SetTweenState(uint32_t index, detail::TweenState state);  // keeps Run in step
    // Picks the record's advancer from its state and flags; called whenever either changes.
    void RefreshRun(uint32_t index);
    void RetireTween(uint32_t index);
    void RetireSequence(uint32_t index);
    void ReleaseRetired();
    void ReleaseCallbacks(uint32_t& callbacks);
    void PromoteWaiting();

    // Playback of single tweens.
    void AdvanceTweens(float scaledDelta, float unscaledDelta);
    template <class Payload, bool UNSCALED>
    static uint32_t AdvanceRun(TweenManager& manager, uint32_t block, uint32_t first, float scaledDelta,
                               float unscaledDelta);
    template <bool UNSCALED>
    static uint32_t AdvanceSlow(TweenManager& manager, uint32_t block, uint32_t first, float scaledDelta,
                                float unscaledDelta);
    static uint32_t SkipIdle(TweenManager& manager, uint32_t block, uint32_t first, float scaledDelta,
                             float unscaledDelta);
    // The end of the records of `block` that have ever held a tween.
    uint32_t ReachIn(std::size_t block) const;
    void AdvanceTween(uint32_t index, bool toEnd);
    void CompleteLoops(uint32_t index, uint32_t generation);
    bool BeginTween(uint32_t index);
    bool RenderTween(uint32_t index);
    void FinishTween(uint32_t index);
    void RenderNested(uint32_t index, float time);
    void* PayloadOf(uint32_t index);

    // Playback of sequences.
    void AdvanceSequences(float scaledDelta, float unscaledDelta);
    void AdvanceSequence(uint32_t index, float delta, bool toEnd);
    void StartSequence(detail::SequenceRecord& sequence);
    bool RenderSequence(uint32_t index, float time);
    // A callback element fires once, as the playhead passes it, unless the sequence is silent.
    static void PassCallback(detail::SequenceElement& element, bool silent);
    bool RenderForward(uint32_t index, float time);
    bool RenderBackward(uint32_t index, float time);
    bool BeginSequenceLoop(uint32_t index);
    void FinishSequence(uint32_t index);

    // Runs a callback if one is set. The overloads with a generation report whether the tween or
    // sequence survived it.
    void Notify(uint32_t callbacks, detail::TweenEvent event);
    bool NotifyTween(uint32_t index, uint32_t generation, detail::TweenEvent event);
    bool NotifySequence(uint32_t index, uint32_t generation, detail::TweenEvent event);

    void Warn(std::string_view message) const;

    StableArray<detail::TweenCore> _cores;
    StableArray<detail::TweenExtra> _extras;  // parallel to _cores
    StableArray<detail::SequenceRecord> _sequences;
    StableArray<detail::TweenCallbacks> _callbacks;
    SlotLists _tweenSlots;
    SlotLists _sequenceSlots;
    std::vector<uint32_t> _freeCallbacks;
    uint32_t _serial;
    int _depth = 0;  // tween operations running, nested through callbacks
    bool _updating = false;
    Ease _defaultEase = Ease::OutQuad;
    int _activeTweens = 0;
    uint32_t _tweenReach = 0;  // one past the highest tween record ever taken
    int _activeSequences = 0;
};

template <class Payload>
Tween TweenManager::CreateTween(const Payload& payload, float duration, uint8_t options, bool fixedEase) {
    static_assert(std::is_trivially_copyable_v<Payload> && std::is_trivially_destructible_v<Payload>);
    static_assert(sizeof(Payload) <= detail::TweenExtra::WIDE_SIZE && alignof(Payload) <= 16,
                  "tween target too large: keep getter and setter captures small");
    constexpr bool WIDE = IsWide<Payload>();

    const uint32_t index = AcquireTween();
    detail::TweenCore& core = _cores[index];
    detail::TweenExtra& extra = _extras[index];
    std::construct_at(reinterpret_cast<Payload*>(WIDE ? extra.Wide : core.Payload), payload);
    core.Position = 0.0f;
    core.Duration = duration > 0.0f ? duration : 0.0f;
    core.Loops = 1;
    core.CompletedLoops = 0;
    core.EaseType = fixedEase ? Ease::Linear : _defaultEase;
    core.Loop = LoopType::Restart;
    core.Flags = WIDE ? detail::TweenCore::WIDE : 0;
    extra.Ops = &OpsFor<Payload>();
    extra.Delay = 0.0f;
    extra.Options = options;
    extra.FixedEase = fixedEase;
    extra.Reversed = false;
    SetTweenState(index, _updating ? detail::TweenState::Waiting : detail::TweenState::Playing);
    if (_updating) _tweenSlots.Waiting.push_back(index);
    ++_activeTweens;
    return Tween(TweenHandle::Address{.Manager = _serial, .Index = index, .Generation = core.Generation});
}

// The frame loop for one payload type and update mode, over a run of consecutive tweens that play
// with both on the fast path: started, without update callback, playing forwards, not incremental.
// Inside its current loop such a tween is written inline; the end of a loop goes to AdvanceTween.
template <class Payload, bool UNSCALED>
uint32_t TweenManager::AdvanceRun(TweenManager& manager, uint32_t block, uint32_t first, float scaledDelta,
                                  float unscaledDelta) {
    using detail::TweenCore;
    const float delta = UNSCALED ? unscaledDelta : scaledDelta;
    const std::span<TweenCore> cores = manager._cores.BlockItems(block);
    TweenCore* const begin = cores.data();
    TweenCore* const end = begin + cores.size();
    TweenCore* tween = begin + first;
    for (; tween != end && tween->Run == &AdvanceRun<Payload, UNSCALED>; ++tween) {
        const float position = tween->Position + delta;
        tween->Position = position;
        const auto index = static_cast<uint32_t>(tween - begin);
        if (position >= tween->Duration) [[unlikely]] {
            manager.AdvanceTween(manager._cores.BlockBase(block) + index, false);
            continue;
        }
        void* payload = IsWide<Payload>() ? static_cast<void*>(manager._extras.BlockItems(block)[index].Wide)
                                          : static_cast<void*>(tween->Payload);
        if (!Payload::Apply(payload, tween->Eased(position / tween->Duration))) [[unlikely]]
            manager.RetireTween(manager._cores.BlockBase(block) + index);
    }
    return static_cast<uint32_t>(tween - begin);
}

}  // namespace engine
