#pragma once
#include <string_view>

namespace engine {

// Ordered by severity, so a minimum level is a plain comparison.
enum class LogLevel { Info, Warning, Error };

constexpr std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "unknown";
}

}  // namespace engine
