#pragma once
#include <string_view>
#include <vector>

#include "engine/log/LogEntry.h"
#include "engine/log/LogSink.h"

namespace engine {

// Collects every log line while alive, for tests that assert what was logged. By default it also
// keeps stderr quiet, so expected warnings do not clutter the test output. Captures nest: each
// one alive sees every line.
class LogCapture final : public LogSink {
public:
    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    void Clear() { _entries.clear(); }

    void Write(LogLevel level, std::string_view message, std::string_view context) override;

private:
    std::vector<LogEntry> _entries;
};

}  // namespace engine
