/*
 * Copies each log line into a list, registering on construction and unregistering on destruction
 * so the log keeps no dangling pointer.
 */
#include "engine/log/LogCapture.h"

#include <string>

#include "engine/log/Log.h"

namespace engine {

LogCapture::LogCapture(bool silenceStderr) {
    Log::AddSink(*this, silenceStderr);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(*this);
}

void LogCapture::Write(LogLevel level, std::string_view message, std::string_view context) {
    _entries.push_back({level, std::string(message), std::string(context)});
}

}  // namespace engine
