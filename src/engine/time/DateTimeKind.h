#pragma once
#include <cstdint>

namespace engine {

// Whether a DateTime's fields are in UTC, in the machine's local time, or not said.
enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };

}  // namespace engine
