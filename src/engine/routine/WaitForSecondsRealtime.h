#pragma once
#include "engine/routine/WaitForTime.h"

namespace engine {

// `co_await WaitForSecondsRealtime(s);` waits s seconds of unscaled time, so it runs on through a
// time scale of 0 (the "FINISH!" freeze, ad screens).
using WaitForSecondsRealtime = WaitForTime<&RoutineWait::RealtimeSeconds>;

}  // namespace engine
