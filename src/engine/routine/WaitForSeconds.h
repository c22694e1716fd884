#pragma once
#include "engine/routine/WaitForTime.h"

namespace engine {

// `co_await WaitForSeconds(s);` waits s seconds of scaled time: it stands still at time scale 0.
using WaitForSeconds = WaitForTime<&RoutineWait::ScaledSeconds>;

}  // namespace engine
