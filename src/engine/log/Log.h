#pragma once
#include <string_view>

#include "engine/log/LogLevel.h"
#include "engine/log/LogSink.h"

namespace engine {

// The process-wide log. Each line is a plain message at one level, optionally naming the object
// it is about: pass a short readable context such as "Ship 'Enemy'" and the stderr line reads
// "[warning] Ship 'Enemy': no weapon". The context is text rather than an Object so the log stays
// below everything else in the dependency graph.
//
// Lines go to stderr (from the minimum level up, unless a sink silences it) and to every
// registered sink. With no sink and a line below the stderr level, a call costs two relaxed loads.
class Log {
public:
    static void Info(std::string_view message, std::string_view context = {});
    static void Warning(std::string_view message, std::string_view context = {});
    static void Error(std::string_view message, std::string_view context = {});
    static void Write(LogLevel level, std::string_view message, std::string_view context = {});

    // Lines below this level do not reach stderr; sinks still get them. Info by default.
    static LogLevel StderrLevel();
    static void SetStderrLevel(LogLevel minimum);

    // A silencing sink keeps stderr quiet while it is registered (tests that expect warnings).
    // The sink must stay alive until removed; removing an unknown sink does nothing.
    static void AddSink(LogSink& sink, bool silenceStderr = false);
    static void RemoveSink(LogSink& sink);
};

}  // namespace engine
