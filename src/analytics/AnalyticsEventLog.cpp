#include "analytics/AnalyticsEventLog.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/log/Log.h"

namespace game {

bool AnalyticsEventLog::Open(const std::filesystem::path& path) {
    _path = path;
    _file.reset(std::fopen(path.c_str(), "ab"));
    if (!_file) Fail("cannot be opened", errno);
    return IsWriting();
}

void AnalyticsEventLog::Close() {
    _file.reset();
}

void AnalyticsEventLog::Append(const nlohmann::ordered_json& line) {
    if (!_file) return;
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text += '\n';
    // Flushed per line: events come a few per match, and a killed app then loses none of them.
    const bool written =
        std::fwrite(text.data(), 1, text.size(), _file.get()) == text.size() && std::fflush(_file.get()) == 0;
    if (!written) Fail("cannot be written", errno);
}

void AnalyticsEventLog::Fail(std::string_view what, int error) {
    _file.reset();
    engine::Log::Warning("Analytics event log '" + _path.string() + "' " + std::string(what) + " (" +
                         std::strerror(error) + "); analytics events are not recorded");
}

}  // namespace game
