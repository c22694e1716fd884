/*
 * Writes the level in brackets, then the context and a colon only if present.
 */
#include "engine/log/LogEntry.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, const LogEntry& entry) {
    out << '[' << LogLevelName(entry.Level) << "] ";
    if (!entry.Context.empty()) out << entry.Context << ": ";
    return out << entry.Message;
}

}  // namespace engine
