#pragma once
#include <string_view>

#include "engine/log/LogLevel.h"

namespace engine {

// Receives every log line, whatever the stderr level. Registered with Log::AddSink. The views are
// valid only during the call; a sink copies what it keeps. A sink must not log.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message, std::string_view context) = 0;
};

}  // namespace engine
