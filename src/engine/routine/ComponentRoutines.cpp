// The routine members of Component live here so the core does not depend on the scheduler.
#include "engine/core/Component.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Log::Error("cannot start a routine: the object is inactive or the component is disabled",
                   "GameObject '" + gameObject().Name() + "'");
        return {};
    }
    return RoutineScheduler::Current().Start(std::move(routine), Id());
}

// Safe with no current scheduler (engine shutdown): nothing is left to stop then.
void Component::StopRoutine(const RoutineHandle& handle) {
    if (RoutineScheduler::HasCurrent()) RoutineScheduler::Current().Stop(handle, Id());
}

void Component::StopAllRoutines() {
    if (RoutineScheduler::HasCurrent()) RoutineScheduler::Current().StopAll(Id());
}

}  // namespace engine
