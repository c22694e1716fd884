/*
 * Runs the tweens and sequences of one manager out of fixed-address pools. Update walks the tween
 * records through each record's Run function, then advances the sequences, which drive their
 * nested tweens themselves, and last lets records created during the frame start playing. Ending a
 * record happens in two steps: retiring bumps its generation, so handles stop matching, and
 * releasing returns the slot once the outermost OperationScope closes. User callbacks can
 * therefore start or kill tweens at almost any point, and the code that called them compares
 * generations before it goes on.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/context/EngineContext.h"
#include "engine/log/Log.h"
#include "engine/tween/Easing.h"
#include "engine/tween/detail/Loops.h"

namespace engine {

using detail::FiniteLoops;
using detail::NO_INDEX;
using detail::SequenceElement;
using detail::SequenceRecord;
using detail::TweenCore;
using detail::TweenEvent;
using detail::TweenExtra;
using detail::TweenState;

namespace {

// Serials start at 1 because a default-constructed handle carries 0, which must match no manager.
uint32_t g_nextSerial = 1;

// Handles name their manager by serial, so a handle that outlives its manager reads as inert.
std::vector<TweenManager*>& LiveManagers() {
    // A function-local static is built on first use, inside the first manager's constructor. A
    // manager with static storage therefore finds the list ready, and the list outlives it at
    // shutdown.
    static std::vector<TweenManager*> managers;
    return managers;
}

// Most sequences hold a few steps; reserving them up front keeps first use allocation-free.
constexpr uint32_t SEQUENCE_ELEMENT_RESERVE = 8;

// Zero duration counts as finite even with negative Loops, since such a tween reaches its end at
// once and has no time to divide into loops.
bool IsEndless(const TweenCore& tween) {
    return tween.Loops < 0 && tween.Duration > 0.0f;
}
// The duration test matters more here than for a tween: the loop in AdvanceSequence subtracts
// Duration per pass, so an endless sequence of length 0 would never leave it.
bool IsEndless(const SequenceRecord& sequence) {
    return sequence.Loops < 0 && sequence.Duration > 0.0f;
}
bool IsLive(TweenState state) {
    return state == TweenState::Playing || state == TweenState::Waiting;
}

// Progress at loop `loop`, normalised time t; exact at both ends so every curve lands on its
// start and end values.
float ProgressAt(const TweenCore& tween, int32_t loop, float t) {
    // Loops count from 0, so the odd ones are the backward ones. A Yoyo tween with 2 loops ends on
    // loop 1 with t = 1, which turns into 0: it finishes on its start value.
    if (tween.Loop == LoopType::Yoyo && loop % 2 == 1) t = 1.0f - t;
    float progress = t >= 1.0f ? 1.0f : t <= 0.0f ? 0.0f : Easing::Evaluate(tween.EaseType, t);
    // Whole changes already made are added after easing. With 3 loops the last one is loop 2, so t
    // = 1 gives 1 + 2 = 3 and the tween ends at start + 3 * change.
    if (tween.Loop == LoopType::Incremental) progress += static_cast<float>(loop);
    return progress;
}

}  // namespace

// Counts tween operations in progress (they nest through callbacks). Records killed meanwhile are
// recycled when the outermost one returns, once no callback can still be running from them.
class TweenManager::OperationScope {
public:
    explicit OperationScope(TweenManager& manager) : _manager(manager) { ++_manager._depth; }
    ~OperationScope() {
        // Releasing only at depth 0 keeps references to records, elements and callbacks valid in
        // every frame of the call stack above, even after a callback has killed their owner.
        if (--_manager._depth == 0) _manager.ReleaseRetired();
    }
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

private:
    TweenManager& _manager;
};

TweenManager::TweenManager() : _serial(g_nextSerial++) {
    LiveManagers().push_back(this);
    SetCapacity(DEFAULT_TWEEN_CAPACITY, DEFAULT_SEQUENCE_CAPACITY);
}

TweenManager::~TweenManager() {
    std::vector<TweenManager*>& live = LiveManagers();
    // The search cannot come back empty, because the constructor registers each manager and only
    // this destructor removes it.
    live.erase(std::find(live.begin(), live.end(), this));
    if (EngineContext::Current().Tweens == this) EngineContext::Current().Tweens = nullptr;
}

TweenManager& TweenManager::Current() {
    return EngineContext::Require(&EngineContext::Tweens);
}

bool TweenManager::HasCurrent() {
    return EngineContext::Current().Tweens != nullptr;
}

void TweenManager::SetCurrent(TweenManager* manager) {
    EngineContext::Current().Tweens = manager;
}

TweenManager* TweenManager::Find(uint32_t serial) {
    // The current manager is tried first, which spares the list walk for handles that belong to
    // it. A null result means that the manager with this serial has been destroyed.
    if (TweenManager* current = EngineContext::Current().Tweens; current && current->_serial == serial)
        return current;
    for (TweenManager* manager : LiveManagers())
        if (manager->_serial == serial) return manager;
    return nullptr;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    if (_updating) return;  // a callback cannot run a frame inside a frame
    OperationScope scope(*this);
    // While this is set, new records are created in the Waiting state, so nothing started by a
    // callback also advances in the frame that created it.
    _updating = true;
    // Negative deltas are raised to 0, so a clock that steps back holds the tweens still instead
    // of rewinding them.
    AdvanceTweens(std::max(scaledDelta, 0.0f), std::max(unscaledDelta, 0.0f));
    // Most frames of a match have no sequence: the pool's scan is then skipped.
    if (_activeSequences > 0) AdvanceSequences(std::max(scaledDelta, 0.0f), std::max(unscaledDelta, 0.0f));
    _updating = false;
    // This has to run before the scope closes. A waiting record killed during the frame is still
    // Dead here and gets skipped; had its slot been released first, the waiting list could name a
    // slot already reused.
    PromoteWaiting();
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    // Pools only grow. Asking for 500 with 200 present adds one block of 300, and a request at or
    // below the present capacity changes nothing.
    if (tweens > TweenCapacity()) GrowTweens(static_cast<uint32_t>(tweens - TweenCapacity()));
    if (sequences > SequenceCapacity()) GrowSequences(static_cast<uint32_t>(sequences - SequenceCapacity()));
}

void TweenManager::KillAll(bool complete) {
    OperationScope scope(*this);
    // Nested tweens are not live in the sense of IsLive, so neither loop kills them directly. They
    // are retired with their sequence, which keeps them from being retired twice. Size is read on
    // each pass because completion callbacks may grow the pool.
    for (uint32_t i = 0; i < _sequences.Size(); ++i)
        if (IsLive(_sequences[i].State)) KillSequence(i, complete);
    for (uint32_t i = 0; i < _cores.Size(); ++i)
        if (IsLive(_cores[i].State)) KillTween(i, complete);
}

// ---- Handles ----

detail::TweenCore* TweenManager::FindTween(uint32_t index, uint32_t generation) {
    // The index is checked first since the pool's indexing requires one below Size. A Nested tween
    // still counts as found, so its handle stays active for as long as its sequence holds it.
    if (index >= _cores.Size()) return nullptr;
    TweenCore& tween = _cores[index];
    return tween.Generation == generation && tween.State != TweenState::Free &&
                   tween.State != TweenState::Dead
               ? &tween
               : nullptr;
}

detail::SequenceRecord* TweenManager::FindSequence(uint32_t index, uint32_t generation) {
    if (index >= _sequences.Size()) return nullptr;
    SequenceRecord& sequence = _sequences[index];
    return sequence.Generation == generation && IsLive(sequence.State) ? &sequence : nullptr;
}

bool TweenManager::IsActive(const TweenHandle& handle) {
    return handle._isSequence ? FindSequence(handle._index, handle._generation) != nullptr
                              : FindTween(handle._index, handle._generation) != nullptr;
}

void TweenManager::Kill(const TweenHandle& handle, bool complete) {
    OperationScope scope(*this);
    if (handle._isSequence) {
        if (FindSequence(handle._index, handle._generation)) KillSequence(handle._index, complete);
    } else if (const TweenCore* tween = FindTween(handle._index, handle._generation);
               tween && tween->State != TweenState::Nested) {
        KillTween(handle._index, complete);
    }
}

void TweenManager::KillTween(uint32_t index, bool complete) {
    // Completion goes through the general advance, so a tween killed in its delay still reads its
    // start value and then lands on its end. An endless tween has no end to jump to and is retired
    // without callbacks.
    if (complete && !IsEndless(_cores[index])) {
        AdvanceTween(index, true);
    } else {
        RetireTween(index);
    }
}

void TweenManager::KillSequence(uint32_t index, bool complete) {
    SequenceRecord& sequence = _sequences[index];
    if (complete && !IsEndless(sequence)) {
        // SILENT lets the jump run through the rest of the timeline while marking inserted
        // callbacks as passed without calling them. The callbacks of the nested tweens and of the
        // sequence itself still run.
        sequence.Flags |= SequenceRecord::SILENT;
        AdvanceSequence(index, 0.0f, true);
    } else {
        RetireSequence(index);
    }
}

// From(): the start value is set now, so when the tween first plays Begin has nothing to read.
void TweenManager::ReverseTween(uint32_t index, uint32_t generation) {
    OperationScope scope(*this);
    TweenCore* tween = FindTween(index, generation);
    if (!tween || tween->State == TweenState::Nested || (tween->Flags & TweenCore::STARTED)) return;
    TweenExtra& extra = _extras[index];
    if (extra.Reversed) return;
    const bool read = extra.Ops->Reverse(PayloadOf(index), extra.Options);
    // The generation is compared before anything is written, because Reverse can run user code
    // that kills this tween, and a dead record must not be changed or retired a second time.
    if (tween->Generation != generation) return;  // the getter killed it
    extra.Reversed = true;
    if (!read || !extra.Ops->Apply(PayloadOf(index), 0.0f)) RetireTween(index);
}

void TweenManager::SetCallback(uint32_t& callbacks, TweenEvent event, InlineCallback&& callback) {
    // A callback record is taken only when the first callback is set, so owners without callbacks
    // hold NO_INDEX and Notify leaves early for them.
    if (callbacks == NO_INDEX) callbacks = AcquireCallbacks();
    _callbacks[callbacks].For(event) = std::move(callback);
}

void TweenManager::InsertTween(uint32_t sequence, uint32_t generation, const Tween& tween, float time,
                               bool append) {
    SequenceRecord* record = FindSequence(sequence, generation);
    if (!record) return;
    if (record->Flags & SequenceRecord::ADVANCED) {
        Warn("a sequence cannot change once it has started playing");
        return;
    }
    // Indices mean something only within one manager, so the serial is compared before the lookup.
    // A tween from another manager could otherwise match an unrelated record here.
    TweenCore* core = tween._manager == _serial ? FindTween(tween._index, tween._generation) : nullptr;
    if (!core || core->State == TweenState::Nested || (core->Flags & TweenCore::ADVANCED)) {
        Warn("only a live tween that has not played yet can join a sequence, and only one");
        return;
    }
    const TweenExtra& extra = _extras[tween._index];
    // The loop count must be finite because it is multiplied into the element's length below; -1
    // would give a negative length and break the timeline.
    core->Loops = FiniteLoops(core->Loops);
    // Nested also sets Run to SkipIdle, so the frame loop leaves the tween alone, and
    // PromoteWaiting will not set it playing even if it is still in the waiting list.
    SetTweenState(tween._index, TweenState::Nested);
    SequenceElement& element = record->Elements.emplace_back();
    // Appending a tween with delay 0.2, duration 0.5 and 2 loops to a sequence 1.0 long gives
    // Start 1.2 and Length 1.0, and the sequence becomes 2.2 long. The delay thus becomes part of
    // the timeline, and a negative insertion time counts as 0.
    element.Start = (append ? record->Duration : std::max(time, 0.0f)) + extra.Delay;
    element.Length = core->Duration * static_cast<float>(core->Loops);
    element.Tween = tween._index;
    record->Duration = std::max(record->Duration, element.Start + element.Length);
}

void TweenManager::AddSequenceCallback(uint32_t sequence, uint32_t generation, float time, bool append,
                                       InlineCallback&& callback) {
    SequenceRecord* record = FindSequence(sequence, generation);
    if (!record) return;
    if (record->Flags & SequenceRecord::ADVANCED) {
        Warn("a sequence cannot change once it has started playing");
        return;
    }
    SequenceElement& element = record->Elements.emplace_back();
    // A callback takes no time, so it extends the sequence only up to its own start. Rendering
    // recognises such an element by its Tween being NO_INDEX.
    element.Start = append ? record->Duration : std::max(time, 0.0f);
    element.Callback = std::move(callback);
    record->Duration = std::max(record->Duration, element.Start);
}

engine::Sequence TweenManager::CreateSequence() {
    const uint32_t index = AcquireSequence();
    SequenceRecord& sequence = _sequences[index];
    // The slot may have served another sequence, so its playing state is set afresh. Generation is
    // left as it is: it is what tells the new handle from those of the slot's previous owner.
    sequence.Position = 0.0f;
    sequence.Duration = 0.0f;
    sequence.Loops = 1;
    sequence.CompletedLoops = 0;
    sequence.Loop = LoopType::Restart;
    sequence.Flags = 0;
    sequence.State = _updating ? TweenState::Waiting : TweenState::Playing;
    if (_updating) _sequenceSlots.Waiting.push_back(index);
    ++_activeSequences;
    return engine::Sequence(
        TweenHandle::Address{.Manager = _serial, .Index = index, .Generation = sequence.Generation});
}

// ---- Pools ----

uint32_t TweenManager::AcquireTween() {
    if (_tweenSlots.Free.empty()) GrowWithWarning(_cores.Size(), "tween", &TweenManager::GrowTweens);
    const uint32_t index = TakeFree(_tweenSlots.Free);
    // The frame loop stops at this reach, so it must cover the index before the tween can play. It
    // is the highest index ever taken plus one and does not shrink when tweens end.
    _tweenReach = std::max(_tweenReach, index + 1);
    return index;
}

uint32_t TweenManager::AcquireSequence() {
    if (_sequenceSlots.Free.empty())
        GrowWithWarning(_sequences.Size(), "sequence", &TweenManager::GrowSequences);
    return TakeFree(_sequenceSlots.Free);
}

// A full pool doubles rather than failing, and says so once per growth: the capacity set up front
// was too small for this game.
void TweenManager::GrowWithWarning(uint32_t capacity, const char* what,
                                   void (TweenManager::*grow)(uint32_t)) {
    Warn(std::string(what) + " pool full at " + std::to_string(capacity) + " " + what + "s, growing it to " +
         std::to_string(capacity * 2) + ": raise the capacity up front");
    (this->*grow)(std::max(capacity, 1u));
}

uint32_t TweenManager::TakeFree(std::vector<uint32_t>& freeList) {
    // The list must not be empty; the callers grow their pool first when it is.
    const uint32_t index = freeList.back();
    freeList.pop_back();
    return index;
}

uint32_t TweenManager::AcquireCallbacks() {
    if (_freeCallbacks.empty()) GrowCallbacks(std::max(_callbacks.Size(), 1u));
    return TakeFree(_freeCallbacks);
}

// Nothing but a growth allocates: the lists are reserved for the whole pool here. Free indices
// are pushed highest first: the lowest is taken first and a burst of tweens lies contiguous in memory.
template <class PrepareSlot>
void TweenManager::FreeNewSlots(SlotLists& lists, uint32_t base, uint32_t total, PrepareSlot prepare) {
    lists.Free.reserve(total);
    lists.Waiting.reserve(total);
    lists.Retired.reserve(total);
    // The test compares before the decrement, so the unsigned counter also works with base 0.
    // Growing from 2 to 4 slots pushes 3 and then 2, and 2 is taken next.
    for (uint32_t i = total; i-- > base;) {
        prepare(i);
        lists.Free.push_back(i);
    }
}

void TweenManager::GrowTweens(uint32_t count) {
    const uint32_t base = _cores.Size();
    _cores.Grow(count);
    _extras.Grow(count);
    // The frame loop calls Run on free records within the reach too, so a slot needs a callable
    // one before it enters the free list.
    FreeNewSlots(_tweenSlots, base, _cores.Size(), [this](uint32_t i) { _cores[i].Run = &SkipIdle; });
    EnsureCallbackPerOwner();
}

void TweenManager::GrowSequences(uint32_t count) {
    const uint32_t base = _sequences.Size();
    _sequences.Grow(count);
    FreeNewSlots(_sequenceSlots, base, _sequences.Size(),
                 [this](uint32_t i) { _sequences[i].Elements.reserve(SEQUENCE_ELEMENT_RESERVE); });
    EnsureCallbackPerOwner();
}

// One callback record per tween or sequence at most, so taking one never grows a pool.
void TweenManager::EnsureCallbackPerOwner() {
    const uint32_t owners = _cores.Size() + _sequences.Size();
    if (_callbacks.Size() < owners) GrowCallbacks(owners - _callbacks.Size());
}

void TweenManager::GrowCallbacks(uint32_t count) {
    const uint32_t base = _callbacks.Size();
    _callbacks.Grow(count);
    _freeCallbacks.reserve(_callbacks.Size());
    for (uint32_t i = _callbacks.Size(); i-- > base;) _freeCallbacks.push_back(i);
}

// Retiring makes every handle inert at once; the record itself waits for ReleaseRetired.
void TweenManager::RetireTween(uint32_t index) {
    TweenCore& tween = _cores[index];
    // A tween must be retired exactly once. A second time would put its slot on the free list
    // twice, and two later tweens would share one record.
    tween.Generation = detail::NextGeneration(tween.Generation);
    SetTweenState(index, TweenState::Dead);
    --_activeTweens;
    _tweenSlots.Retired.push_back(index);
}

void TweenManager::RetireSequence(uint32_t index) {
    SequenceRecord& sequence = _sequences[index];
    sequence.Generation = detail::NextGeneration(sequence.Generation);
    sequence.State = TweenState::Dead;
    --_activeSequences;
    _sequenceSlots.Retired.push_back(index);
    // The elements are read here but not cleared, because a render further up the stack may still
    // be iterating over them. Retiring the nested tweens runs no user code, so the list cannot
    // change during this loop.
    for (const SequenceElement& element : sequence.Elements)
        if (element.Tween != NO_INDEX) RetireTween(element.Tween);
}

void TweenManager::ReleaseRetired() {
    // Destroying callback captures runs user code, which may start or kill tweens in turn.
    ++_depth;
    while (!_tweenSlots.Retired.empty() || !_sequenceSlots.Retired.empty()) {
        while (!_sequenceSlots.Retired.empty()) {
            const uint32_t index = _sequenceSlots.Retired.back();
            // The index is removed before any destructor runs, since user code may append to the
            // same list. The slot becomes free only after its callbacks and elements are gone, so
            // nothing can reuse it half released.
            _sequenceSlots.Retired.pop_back();
            SequenceRecord& sequence = _sequences[index];
            ReleaseCallbacks(sequence.Callbacks);
            sequence.Elements.clear();
            sequence.State = TweenState::Free;
            _sequenceSlots.Free.push_back(index);
        }
        while (!_tweenSlots.Retired.empty()) {
            const uint32_t index = _tweenSlots.Retired.back();
            _tweenSlots.Retired.pop_back();
            // Giving the callback record back before the tween slot is freed keeps enough callback
            // records for every owner, so a reused slot can take one without growing that pool.
            ReleaseCallbacks(_extras[index].Callbacks);
            SetTweenState(index, TweenState::Free);
            _tweenSlots.Free.push_back(index);
        }
    }
    --_depth;
}

void TweenManager::SetTweenState(uint32_t index, TweenState state) {
    TweenCore& tween = _cores[index];
    tween.State = state;
    // State changes go through here so that Run agrees with them; a playing record left with
    // SkipIdle would stand still.
    if (state == TweenState::Playing)
        RefreshRun(index);
    else
        tween.Run = &SkipIdle;
}

void TweenManager::RefreshRun(uint32_t index) {
    TweenCore& tween = _cores[index];
    const bool unscaled = tween.Flags & TweenCore::UNSCALED;
    if (tween.State != TweenState::Playing) {
        tween.Run = &SkipIdle;
    } else if ((tween.Flags & TweenCore::SLOW_PATH) == TweenCore::STARTED) {
        const detail::TweenOps& ops = *_extras[index].Ops;
        tween.Run = unscaled ? ops.UnscaledRun : ops.ScaledRun;
    } else {
        tween.Run = unscaled ? &AdvanceSlow<true> : &AdvanceSlow<false>;
    }
}

void TweenManager::ReleaseCallbacks(uint32_t& callbacks) {
    if (callbacks == NO_INDEX) return;
    _callbacks[callbacks].Reset();
    _freeCallbacks.push_back(callbacks);
    callbacks = NO_INDEX;
}

void TweenManager::PromoteWaiting() {
    // The state is tested again because a waiting tween may have been killed or inserted into a
    // sequence since it was listed.
    for (uint32_t index : _tweenSlots.Waiting)
        if (_cores[index].State == TweenState::Waiting) SetTweenState(index, TweenState::Playing);
    for (uint32_t index : _sequenceSlots.Waiting)
        if (_sequences[index].State == TweenState::Waiting) _sequences[index].State = TweenState::Playing;
    _tweenSlots.Waiting.clear();
    _sequenceSlots.Waiting.clear();
}

// ---- Single tweens ----

// The frame loop: every record's Run handles the run of records that starts with it.
// Records past the reach have never held a tween: a match that runs a few dozen at once does not
// walk the whole pool every frame.
void TweenManager::AdvanceTweens(float scaledDelta, float unscaledDelta) {
    // The count is taken once, and since blocks never move, the span of each stays valid while
    // callbacks grow the pool.
    const std::size_t blocks = _cores.BlockCount();  // blocks added by callbacks hold only waiting tweens
    for (std::size_t b = 0; b < blocks && _cores.BlockBase(b) < _tweenReach; ++b) {
        const std::span<TweenCore> cores = _cores.BlockItems(b);
        for (uint32_t i = 0, end = ReachIn(b); i < end;)
            i = cores[i].Run(*this, static_cast<uint32_t>(b), i, scaledDelta, unscaledDelta);
    }
}

uint32_t TweenManager::ReachIn(std::size_t block) const {
    const uint32_t base = _cores.BlockBase(block);
    return _tweenReach > base ? std::min(_cores.BlockSize(block), _tweenReach - base) : 0;
}

// Tweens off the fast path: in their delay, not started yet, or with more to do than a write.
template <bool UNSCALED>
uint32_t TweenManager::AdvanceSlow(TweenManager& manager, uint32_t block, uint32_t first, float scaledDelta,
                                   float unscaledDelta) {
    const float delta = UNSCALED ? unscaledDelta : scaledDelta;
    const std::span<TweenCore> cores = manager._cores.BlockItems(block);
    uint32_t i = first;
    // Neighbours that share this Run are handled in one call. Run is read afresh for each record
    // because the tween before it may have killed or changed it; at the first mismatch the index
    // goes back to the frame loop, which dispatches on the new Run.
    for (; i < cores.size() && cores[i].Run == &AdvanceSlow<UNSCALED>; ++i) {
        TweenCore& tween = cores[i];
        // Position is negative during the delay and counts up to 0. At -0.1 a delta of 0.16 gives
        // 0.06, so the time left over from the delay goes into the play and is not lost.
        tween.Position += delta;
        if (tween.Position < 0.0f)
            tween.Flags |= TweenCore::ADVANCED;  // in its delay
        else
            manager.AdvanceTween(manager._cores.BlockBase(block) + i, false);
    }
    return i;
}

uint32_t TweenManager::SkipIdle(TweenManager& manager, uint32_t block, uint32_t first, float /*scaledDelta*/,
                                float /*unscaledDelta*/) {
    const std::span<TweenCore> cores = manager._cores.BlockItems(block);
    // The reach is read anew and may lie past the caller's end if callbacks have added tweens; the
    // caller's own bound then ends its loop.
    const uint32_t end = manager.ReachIn(block);
    uint32_t i = first;
    while (i < end && cores[i].Run == &SkipIdle) ++i;
    return i;
}

// The general advance: first play, loop ends, callbacks, and with `toEnd` the jump to the end
// of the last loop (Kill with completion).
void TweenManager::AdvanceTween(uint32_t index, bool toEnd) {
    TweenCore& tween = _cores[index];
    // The generation is remembered before any user code can run. The reference stays readable
    // after a kill, so comparing with this copy shows whether the tween is still the same.
    const uint32_t generation = tween.Generation;
    tween.Flags |= TweenCore::ADVANCED;
    if (!(tween.Flags & TweenCore::STARTED) && !BeginTween(index)) return;
    if (toEnd || tween.Duration <= 0.0f) {
        CompleteLoops(index, generation);
        return;
    }
    // One long frame may end several loops. With duration 0.5 and position 1.3, ended is 2 and 0.3
    // remains. If 3 loops were asked for and 1 is complete, those 2 are all that is left and the
    // tween finishes instead.
    const int64_t ended = static_cast<int64_t>(tween.Position / tween.Duration);
    if (!IsEndless(tween) && ended >= FiniteLoops(tween.Loops) - tween.CompletedLoops) {
        CompleteLoops(index, generation);
        return;
    }
    // The division can round up to a whole number, which would make the remainder slightly
    // negative and look like a delay, hence the lower bound of 0.
    tween.Position = std::max(0.0f, tween.Position - static_cast<float>(ended) * tween.Duration);
    tween.CompletedLoops += static_cast<int32_t>(ended);
    // The value is written before any notification, so callbacks see the target already at this
    // frame's position.
    if (!RenderTween(index)) return;
    if ((tween.Flags & TweenCore::NOTIFIES_UPDATE) && !NotifyTween(index, generation, TweenEvent::Update))
        return;
    for (int64_t loop = 0; loop < ended; ++loop)
        if (!NotifyTween(index, generation, TweenEvent::StepComplete)) return;
}

// Ends the loops still to play, one step callback each, then finishes the tween.
void TweenManager::CompleteLoops(uint32_t index, uint32_t generation) {
    TweenCore& tween = _cores[index];
    const int32_t last = FiniteLoops(tween.Loops) - 1;
    const uint32_t callbacks = _extras[index].Callbacks;
    // Without a step callback nobody can observe the skipped loops, so the count jumps straight to
    // the last one however many remain.
    if (callbacks == NO_INDEX || !_callbacks[callbacks].OnStepComplete)
        tween.CompletedLoops = std::max(tween.CompletedLoops, last);
    while (tween.CompletedLoops < last) {
        // The count rises before the callback, so a Kill(true) made inside it carries on with the
        // loops still left. With 4 loops and 1 complete, this loop notifies twice and FinishTween
        // a third time.
        ++tween.CompletedLoops;
        if (!NotifyTween(index, generation, TweenEvent::StepComplete)) return;
    }
    FinishTween(index);
}

bool TweenManager::BeginTween(uint32_t index) {
    TweenCore& tween = _cores[index];
    const TweenExtra& extra = _extras[index];
    const uint32_t generation = tween.Generation;
    const bool read = extra.Reversed || extra.Ops->Begin(PayloadOf(index), extra.Options);
    if (tween.Generation != generation) return false;  // the getter killed it
    if (!read) {
        // A nested tween is left for its sequence to retire, because RetireSequence goes through
        // all elements and would otherwise retire it a second time.
        if (tween.State != TweenState::Nested) RetireTween(index);
        return false;
    }
    tween.Flags |= TweenCore::STARTED;
    // STARTED is part of what selects Run, so a tween with no other reason for the slow path moves
    // to the fast one from the next frame.
    RefreshRun(index);
    return true;
}

bool TweenManager::RenderTween(uint32_t index) {
    TweenCore& tween = _cores[index];
    const bool reversed = tween.Loop == LoopType::Yoyo && tween.CompletedLoops % 2 == 1;
    // REVERSED mirrors the parity of the completed loops and is set before LoopProgress is taken
    // from the record.
    tween.Flags = reversed ? (tween.Flags | TweenCore::REVERSED) : (tween.Flags & ~TweenCore::REVERSED);
    RefreshRun(index);
    if (_extras[index].Ops->Apply(PayloadOf(index), tween.LoopProgress())) return true;
    RetireTween(index);
    return false;
}

// Writes the end value and retires the tween before its callbacks run, so they see it inactive
// and may start a new tween into the same handle field.
void TweenManager::FinishTween(uint32_t index) {
    TweenCore& tween = _cores[index];
    const int32_t last = FiniteLoops(tween.Loops) - 1;
    tween.CompletedLoops = last + 1;
    const bool written = _extras[index].Ops->Apply(PayloadOf(index), ProgressAt(tween, last, 1.0f));
    const bool notifiesUpdate = tween.Flags & TweenCore::NOTIFIES_UPDATE;
    // The callback index is copied before retiring. Its record stays intact until the enclosing
    // OperationScope releases it, so the three notifications below can still use it.
    const uint32_t callbacks = _extras[index].Callbacks;
    RetireTween(index);
    if (!written) return;  // the target is gone: stop silently
    if (notifiesUpdate) Notify(callbacks, TweenEvent::Update);
    Notify(callbacks, TweenEvent::StepComplete);
    Notify(callbacks, TweenEvent::Complete);
}

// Shows a nested tween at `time` seconds into its own timeline (delay excluded).
void TweenManager::RenderNested(uint32_t index, float time) {
    TweenCore& tween = _cores[index];
    if (!(tween.Flags & TweenCore::STARTED) && !BeginTween(index)) return;
    // The defaults describe the end of the last loop and hold for zero duration or for a time at
    // or past the end. Otherwise, with duration 0.5, 3 loops and time 1.2, loops is 2.4, which
    // gives loop 2 and t = 0.4.
    int32_t loop = tween.Loops - 1;
    float t = 1.0f;
    if (tween.Duration > 0.0f && time < tween.Duration * static_cast<float>(tween.Loops)) {
        const float loops = std::max(time, 0.0f) / tween.Duration;
        loop = std::min(static_cast<int32_t>(loops), tween.Loops - 1);
        t = loops - static_cast<float>(loop);
    }
    tween.CompletedLoops = loop;
    if (!_extras[index].Ops->Apply(PayloadOf(index), ProgressAt(tween, loop, t)))
        return;  // target gone: skip it
    if (tween.Flags & TweenCore::NOTIFIES_UPDATE) Notify(_extras[index].Callbacks, TweenEvent::Update);
}

void* TweenManager::PayloadOf(uint32_t index) {
    TweenCore& tween = _cores[index];
    // The payload lies in the core record itself unless WIDE is set, in which case it is kept in
    // the extra record.
    return (tween.Flags & TweenCore::WIDE) ? static_cast<void*>(_extras[index].Wide) : tween.Payload;
}

// ---- Sequences ----

void TweenManager::AdvanceSequences(float scaledDelta, float unscaledDelta) {
    const std::size_t blocks = _sequences.BlockCount();
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::span<SequenceRecord> sequences = _sequences.BlockItems(b);
        const uint32_t base = _sequences.BlockBase(b);
        for (std::size_t i = 0; i < sequences.size(); ++i) {
            // Sequences created by callbacks in this pass are Waiting and so are skipped, even
            // when they took a slot further along in the same block.
            if (sequences[i].State != TweenState::Playing) continue;
            const bool unscaled = sequences[i].Flags & SequenceRecord::UNSCALED;
            AdvanceSequence(base + static_cast<uint32_t>(i), unscaled ? unscaledDelta : scaledDelta, false);
        }
    }
}

void TweenManager::AdvanceSequence(uint32_t index, float delta, bool toEnd) {
    SequenceRecord& sequence = _sequences[index];
    const uint32_t generation = sequence.Generation;
    // Set even during the delay, so the timeline is locked from the first advance and not only
    // once the delay is over.
    sequence.Flags |= SequenceRecord::ADVANCED;
    if (toEnd) {
        sequence.Position = std::max(sequence.Position, 0.0f);
    } else {
        sequence.Position += delta;
        if (sequence.Position < 0.0f) return;
    }
    if (!(sequence.Flags & SequenceRecord::STARTED)) StartSequence(sequence);
    const bool endless = IsEndless(sequence);
    // Each pass ends one loop. With duration 1 and position 2.3, two loops are rendered to their
    // ends and 0.3 is left for the third. With toEnd the loop stops only by finishing or by a
    // callback killing the sequence, so an endless sequence must not come here with it.
    while (toEnd || sequence.Position >= sequence.Duration) {
        const bool reversed = sequence.Flags & SequenceRecord::REVERSED;
        // A loop ends at time 0 when it runs backwards. Rendering that exact point first makes
        // sure every element is passed before the next loop clears the Done marks.
        if (!RenderSequence(index, reversed ? 0.0f : sequence.Duration)) return;
        ++sequence.CompletedLoops;
        if (!endless && sequence.CompletedLoops >= FiniteLoops(sequence.Loops)) {
            FinishSequence(index);
            return;
        }
        if (!toEnd) sequence.Position -= sequence.Duration;
        if (!NotifySequence(index, generation, TweenEvent::StepComplete) || !BeginSequenceLoop(index)) return;
    }
    const bool reversed = sequence.Flags & SequenceRecord::REVERSED;
    // Position counts the time spent in the loop in either direction. In a backward loop of
    // duration 1, position 0.3 puts the playhead at 0.7.
    if (!RenderSequence(index, reversed ? sequence.Duration - sequence.Position : sequence.Position)) return;
    NotifySequence(index, generation, TweenEvent::Update);
}

// Locks the timeline in start order (stable, so equal starts keep their insertion order). An
// insertion sort, because it allocates nothing and timelines arrive nearly sorted.
void TweenManager::StartSequence(SequenceRecord& sequence) {
    std::vector<SequenceElement>& elements = sequence.Elements;
    for (std::size_t i = 1; i < elements.size(); ++i) {
        if (!(elements[i].Start < elements[i - 1].Start)) continue;
        // Elements hold move-only callbacks, so they are moved, not copied. For starts 0, 1 and
        // 0.5, the last is lifted out, 1 shifts right and 0.5 takes its place.
        SequenceElement moving = std::move(elements[i]);
        std::size_t j = i;
        for (; j > 0 && elements[j - 1].Start > moving.Start; --j) elements[j] = std::move(elements[j - 1]);
        elements[j] = std::move(moving);
    }
    sequence.Flags |= SequenceRecord::STARTED;
}

bool TweenManager::RenderSequence(uint32_t index, float time) {
    return (_sequences[index].Flags & SequenceRecord::REVERSED) ? RenderBackward(index, time)
                                                                : RenderForward(index, time);
}

void TweenManager::PassCallback(SequenceElement& element, bool silent) {
    element.Done = true;
    if (!silent) element.Callback();
}

// Brings every element reached by `time` up to date, in start order. False if a callback killed
// the sequence; the timeline itself never changes while it plays, so the loop may go on safely
// up to that check.
bool TweenManager::RenderForward(uint32_t index, float time) {
    SequenceRecord& sequence = _sequences[index];
    const uint32_t generation = sequence.Generation;
    const bool silent = sequence.Flags & SequenceRecord::SILENT;
    for (SequenceElement& element : sequence.Elements) {
        if (element.Done) continue;
        // The elements are sorted by start, so once one lies ahead of the playhead the rest do
        // too.
        if (time < element.Start) break;
        if (element.Tween == NO_INDEX) {
            PassCallback(element, silent);
        } else {
            const float local = time - element.Start;
            // An element with start 1.2 and length 1.0, seen at time 2.5, has local time 1.3: it
            // is done and is rendered at 1.0. A long frame therefore still puts it on its exact
            // end value, once.
            element.Done = local >= element.Length;
            RenderNested(element.Tween, std::min(local, element.Length));
            if (element.Done) Notify(_extras[element.Tween].Callbacks, TweenEvent::Complete);
        }
        if (sequence.Generation != generation) return false;
    }
    return true;
}

// The backward half of a yoyo loop: elements are undone from the latest, and a callback fires
// when the playhead passes it going back.
bool TweenManager::RenderBackward(uint32_t index, float time) {
    SequenceRecord& sequence = _sequences[index];
    const uint32_t generation = sequence.Generation;
    const bool silent = sequence.Flags & SequenceRecord::SILENT;
    for (auto it = sequence.Elements.rbegin(); it != sequence.Elements.rend(); ++it) {
        SequenceElement& element = *it;
        // This skips where the forward pass breaks, because order by start says nothing about
        // ends: at time 2.5 an element over [1, 2] is not yet reached while one over [0, 3] is. A
        // callback at the very end of the timeline fires at the end of the forward loop and again
        // as the backward one begins.
        if (element.Done || time > element.Start + element.Length) continue;
        if (element.Tween == NO_INDEX) {
            PassCallback(element, silent);
        } else {
            const float local = time - element.Start;
            // Going back, an element is finished once the playhead is at or before its start, and
            // it is then rendered at exactly 0. The nested tween's completion callback is not
            // called in this direction.
            element.Done = local <= 0.0f;
            RenderNested(element.Tween, std::max(local, 0.0f));
        }
        if (sequence.Generation != generation) return false;
    }
    return true;
}

// A new loop: a yoyo turns around; otherwise every nested tween goes back to its start value,
// the latest first so that the earliest element's start wins on a shared property.
bool TweenManager::BeginSequenceLoop(uint32_t index) {
    SequenceRecord& sequence = _sequences[index];
    const uint32_t generation = sequence.Generation;
    for (SequenceElement& element : sequence.Elements) element.Done = false;
    if (sequence.Loop == LoopType::Yoyo) {
        // One completed loop makes the next run backwards, two make it run forwards again. No
        // values are reset, since each loop starts where the last one stopped.
        const bool reversed = sequence.CompletedLoops % 2 == 1;
        sequence.Flags = reversed ? (sequence.Flags | SequenceRecord::REVERSED)
                                  : (sequence.Flags & ~SequenceRecord::REVERSED);
        return true;
    }
    for (auto it = sequence.Elements.rbegin(); it != sequence.Elements.rend(); ++it) {
        // A tween without STARTED has no start value to return to, and rendering it would make it
        // read one now, out of its turn.
        if (it->Tween == NO_INDEX || !(_cores[it->Tween].Flags & TweenCore::STARTED)) continue;
        RenderNested(it->Tween, 0.0f);
        // Rendering at 0 can run the nested tween's update callback, which may have killed the
        // sequence.
        if (sequence.Generation != generation) return false;
    }
    return true;
}

void TweenManager::FinishSequence(uint32_t index) {
    // As with a single tween, the callback index is saved first and the sequence is already
    // inactive when its callbacks run. Its nested tweens are retired at the same moment.
    const uint32_t callbacks = _sequences[index].Callbacks;
    RetireSequence(index);
    Notify(callbacks, TweenEvent::Update);
    Notify(callbacks, TweenEvent::StepComplete);
    Notify(callbacks, TweenEvent::Complete);
}

// ---- Callbacks and log ----

void TweenManager::Notify(uint32_t callbacks, TweenEvent event) {
    if (callbacks == NO_INDEX) return;
    // Callback records never move, so a callback can start tweens and grow the pool while it is
    // itself running from this storage.
    InlineCallback& callback = _callbacks[callbacks].For(event);
    if (callback) callback();
}

bool TweenManager::NotifyTween(uint32_t index, uint32_t generation, TweenEvent event) {
    Notify(_extras[index].Callbacks, event);
    // False tells the caller that the callback ended this tween, and it must then return without
    // touching the record further.
    return _cores[index].Generation == generation;
}

bool TweenManager::NotifySequence(uint32_t index, uint32_t generation, TweenEvent event) {
    Notify(_sequences[index].Callbacks, event);
    return _sequences[index].Generation == generation;
}

void TweenManager::Warn(std::string_view message) const {
    Log::Warning(message, "Tweens");
}

}  // namespace engine
