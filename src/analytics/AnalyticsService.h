#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsEventLog.h"
#include "engine/events/Event.h"

namespace analytics {

// What lies behind the analytics facade: the start-up state, the init-finished listeners and the
// event log. One shared instance per engine (engine::PerEngine): a new engine starts with a service
// that is not started; tests replace it with a fresh one within an engine.
//
// Start-up is explicit and synchronous: Initialize opens the event log and, before it returns,
// marks start-up finished and raises InitFinished, whether the log opened or not. Events reported
// before that are not recorded (the start-up scene holds the game back until the service runs).
class AnalyticsService {
public:
    // (logOpened, firstSession): the event log could be opened; it did not exist before.
    using InitFinishedEvent = engine::Event<bool, bool>;
    static constexpr const char* LOG_FILE_NAME = "analytics.jsonl";

    static AnalyticsService& Shared();
    // Replaces the shared service by a fresh one: not started, no listeners, log closed.
    static void ResetShared();
    // In the running engine's data folder, beside the preference file.
    static std::filesystem::path DefaultLogPath();

    void Initialize(const std::filesystem::path& logPath);
    bool IsStarted() const { return _started; }
    bool LogOpened() const { return _logOpened; }
    bool FirstSession() const { return _firstSession; }
    InitFinishedEvent& InitFinished() { return _initFinished; }

    // Appends {"name", "time" (real seconds since the application started), "fields"}.
    void Record(std::string_view name, nlohmann::ordered_json fields);

private:
    static std::unique_ptr<AnalyticsService>& SharedSlot();

    AnalyticsEventLog _log;
    InitFinishedEvent _initFinished;
    bool _started = false;
    bool _logOpened = false;
    bool _firstSession = false;
};

}  // namespace analytics
