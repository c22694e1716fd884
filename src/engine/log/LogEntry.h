#pragma once
#include <iosfwd>
#include <string>

#include "engine/log/LogLevel.h"

namespace engine {

// One captured log line. Context is empty when the line names no object.
struct LogEntry {
    LogLevel Level = LogLevel::Info;
    std::string Message;
    std::string Context;

    bool operator==(const LogEntry&) const = default;
};

// Prints the entry as its stderr line (without the newline), so failed test assertions read well.
std::ostream& operator<<(std::ostream& out, const LogEntry& entry);

}  // namespace engine
