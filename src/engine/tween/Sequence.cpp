/*
 * Fluent calls on a sequence handle, each of which looks its record up again by index and
 * generation, so a stale handle finds nothing and the call just returns a copy of the handle.
 * Tweens and callbacks are added through the manager, while delay, loops and update mode are
 * written straight into the record. Additions and the delay are refused once the first advance has
 * set ADVANCED; loops, update mode and event callbacks are still accepted after it.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/Loops.h"

namespace engine {

using detail::SequenceRecord;

Sequence Sequence::Insert(float time, const Tween& tween) const {
    if (TweenManager* manager = Manager()) manager->InsertTween(_index, _generation, tween, time, false);
    return *this;
}

Sequence Sequence::Append(const Tween& tween) const {
    if (TweenManager* manager = Manager()) manager->InsertTween(_index, _generation, tween, 0.0f, true);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    SequenceRecord* record = Record();
    if (!record) return *this;
    if (record->Flags & SequenceRecord::ADVANCED) {
        Manager()->Warn("a sequence cannot change once it has started playing");
    } else {
        // No element is stored, only the end moves: after a 0.5 s interval on an empty sequence,
        // the next append starts at 0.5.
        record->Duration += std::max(seconds, 0.0f);
    }
    return *this;
}

Sequence Sequence::SetDelay(float seconds) const {
    if (SequenceRecord* record = Record(); record && !(record->Flags & SequenceRecord::ADVANCED)) {
        // The playhead counts up from this negative position, and the timeline starts at 0.
        record->Position = -std::max(seconds, 0.0f);
    }
    return *this;
}

Sequence Sequence::SetLoops(int loops, LoopType type) const {
    if (SequenceRecord* record = Record()) {
        record->Loops = detail::NormalisedLoops(loops);
        record->Loop = type;
    }
    return *this;
}

Sequence Sequence::SetUpdate(bool ignoreTimeScale) const {
    if (SequenceRecord* record = Record()) {
        record->Flags = ignoreTimeScale ? (record->Flags | SequenceRecord::UNSCALED)
                                        : (record->Flags & ~SequenceRecord::UNSCALED);
    }
    return *this;
}

float Sequence::Duration() const {
    const SequenceRecord* record = Record();
    return record ? record->Duration : 0.0f;
}

SequenceRecord* Sequence::Record() const {
    TweenManager* manager = Manager();
    return manager ? manager->FindSequence(_index, _generation) : nullptr;
}

void Sequence::AddCallback(float time, bool append, InlineCallback&& callback) const {
    if (TweenManager* manager = Manager())
        manager->AddSequenceCallback(_index, _generation, time, append, std::move(callback));
}

void Sequence::SetCallback(detail::TweenEvent event, InlineCallback&& callback) const {
    if (SequenceRecord* record = Record())
        Manager()->SetCallback(record->Callbacks, event, std::move(callback));
}

}  // namespace engine
