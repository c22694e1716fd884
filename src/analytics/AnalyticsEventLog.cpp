#include "analytics/AnalyticsEventLog.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include <sys/stat.h>

#include "engine/log/Log.h"

namespace analytics {

namespace {

constexpr mode_t PRIVATE_FOLDER = 0700;

// Makes the missing folders of `folder`, private to the player like the preference folder; false
// with errno set when one cannot be made.
bool MakeFolders(const std::filesystem::path& folder) {
    std::error_code ignored;
    if (folder.empty() || std::filesystem::is_directory(folder, ignored)) return true;
    if (!MakeFolders(folder.parent_path())) return false;
    return ::mkdir(folder.c_str(), PRIVATE_FOLDER) == 0 || errno == EEXIST;
}

}  // namespace

bool AnalyticsEventLog::Open(const std::filesystem::path& path) {
    _path = path;
    if (!MakeFolders(path.parent_path())) {
        Fail("cannot be opened", errno);
        return false;
    }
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

}  // namespace analytics
