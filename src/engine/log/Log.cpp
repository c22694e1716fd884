/*
 * Passes each line to the registered sinks, then to stderr if its level is high enough and no sink
 * silences it. The sink list is guarded by a mutex, while atomic counters mirror it so that Write
 * can skip the lock when the list is empty. AddSink and RemoveSink update list and counters
 * together under that mutex.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// Keeps the flag given at registration, so removal undoes exactly what was counted.
struct RegisteredSink {
    LogSink* Sink;
    bool SilencesStderr;
};

// Constant-initialised, so lines logged during static initialisation of other files are safe.
// The atomics keep the common path (nothing registered) free of the lock.
struct LogState {
    std::atomic<LogLevel> StderrLevel{LogLevel::Info};
    std::atomic<int> SinkCount{0};
    // A count, not a flag: with two nested silencing sinks, stderr stays quiet until both are
    // removed.
    std::atomic<int> SilencerCount{0};
    std::mutex Mutex;
    std::vector<RegisteredSink> Sinks;
};

constinit LogState state;

void WriteToSinks(LogLevel level, std::string_view message, std::string_view context) {
    // Held while the sinks run, so none can be removed in mid-write. A sink that logged would lock
    // this non-recursive mutex again.
    std::lock_guard lock(state.Mutex);
    for (const RegisteredSink& registered : state.Sinks) registered.Sink->Write(level, message, context);
}

// One fprintf per line keeps lines whole when several threads write.
void WriteToStderr(LogLevel level, std::string_view message, std::string_view context) {
    const std::string_view name = LogLevelName(level);
    if (context.empty()) {
        // Lengths are passed explicitly because a string_view need not end in a null character.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(message.size()), message.data());
    } else {
        std::fprintf(stderr, "[%.*s] %.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(context.size()), context.data(), static_cast<int>(message.size()),
                     message.data());
    }
}

}  // namespace

void Log::Info(std::string_view message, std::string_view context) {
    Write(LogLevel::Info, message, context);
}

void Log::Warning(std::string_view message, std::string_view context) {
    Write(LogLevel::Warning, message, context);
}

void Log::Error(std::string_view message, std::string_view context) {
    Write(LogLevel::Error, message, context);
}

void Log::Write(LogLevel level, std::string_view message, std::string_view context) {
    // Only decides whether to take the lock; the list itself is read under the mutex.
    if (state.SinkCount.load(std::memory_order_relaxed) > 0) WriteToSinks(level, message, context);
    if (level >= state.StderrLevel.load(std::memory_order_relaxed) &&
        state.SilencerCount.load(std::memory_order_relaxed) == 0)
        WriteToStderr(level, message, context);
}

LogLevel Log::StderrLevel() {
    return state.StderrLevel.load(std::memory_order_relaxed);
}

void Log::SetStderrLevel(LogLevel minimum) {
    state.StderrLevel.store(minimum, std::memory_order_relaxed);
}

void Log::AddSink(LogSink& sink, bool silenceStderr) {
    std::lock_guard lock(state.Mutex);
    state.Sinks.push_back({&sink, silenceStderr});
    state.SinkCount.store(static_cast<int>(state.Sinks.size()), std::memory_order_relaxed);
    if (silenceStderr) state.SilencerCount.fetch_add(1, std::memory_order_relaxed);
}

void Log::RemoveSink(LogSink& sink) {
    std::lock_guard lock(state.Mutex);
    // A sink added twice has two entries and gets each line twice; one call removes only the
    // earlier entry.
    const auto found =
        std::find_if(state.Sinks.begin(), state.Sinks.end(),
                     [&](const RegisteredSink& registered) { return registered.Sink == &sink; });
    if (found == state.Sinks.end()) return;
    // Read the flag before erase, which invalidates the iterator.
    if (found->SilencesStderr) state.SilencerCount.fetch_sub(1, std::memory_order_relaxed);
    state.Sinks.erase(found);
    state.SinkCount.store(static_cast<int>(state.Sinks.size()), std::memory_order_relaxed);
}

}  // namespace engine
