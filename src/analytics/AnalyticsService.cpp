/*
 * Keeps one analytics service per engine and writes its events to the log. Initialize has to come
 * before Record, which drops events until then.
 */
#include "analytics/AnalyticsService.h"

#include <cmath>
#include <system_error>

#include "engine/context/PerEngine.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

namespace analytics {

AnalyticsService& AnalyticsService::Shared() {
    return *SharedSlot();
}

void AnalyticsService::ResetShared() {
    // Destroys the previous service, so references taken from Shared() earlier must not be used
    // afterwards.
    SharedSlot() = std::make_unique<AnalyticsService>();
}

std::unique_ptr<AnalyticsService>& AnalyticsService::SharedSlot() {
    static engine::PerEngine<std::unique_ptr<AnalyticsService>> shared;
    std::unique_ptr<AnalyticsService>& slot = shared.Get();
    if (!slot) slot = std::make_unique<AnalyticsService>();
    return slot;
}

std::filesystem::path AnalyticsService::DefaultLogPath() {
    return engine::Engine::Current().DataFolder() / LOG_FILE_NAME;
}

void AnalyticsService::Initialize(const std::filesystem::path& logPath) {
    if (_started) {
        engine::Log::Warning("Analytics service already started; keeping its event log");
        return;
    }
    std::error_code ignored;
    // Checked before Open, which creates the file and would make a first session look like a later
    // one.
    _firstSession = !std::filesystem::exists(logPath, ignored);
    _logOpened = _log.Open(logPath);
    // Set before the event is raised, so a listener that asks IsStarted() already gets true.
    _started = true;
    _initFinished.Raise(_logOpened, _firstSession);
}

void AnalyticsService::Record(std::string_view name, nlohmann::ordered_json fields) {
    if (!_started) return;
    // Without a running engine the time is 0. Otherwise it is rounded below: 1.23456 seconds is
    // written as 1.235.
    const double seconds =
        engine::Engine::HasCurrent() ? engine::Engine::Current().GetTime().RealtimeSinceStartup() : 0.0;
    nlohmann::ordered_json line;
    line["name"] = name;
    // Whole milliseconds: a float widened to double would print seventeen noisy digits.
    line["time"] = std::round(seconds * 1000.0) / 1000.0;
    line["fields"] = std::move(fields);
    _log.Append(line);
}

}  // namespace analytics
