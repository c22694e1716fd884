#pragma once
#include <ostream>

#include "engine/time/DateTime.h"

namespace testing_support {

// A moment the test knows to be valid.
inline engine::DateTime At(int year, int month, int day, int hour, int minute, int second,
                           engine::DateTimeKind kind = engine::DateTimeKind::Utc) {
    return engine::DateTime::FromParts(year, month, day, hour, minute, second, kind).value();
}

}  // namespace testing_support

namespace engine {

// Failures print the ticks and the kind, not bytes.
inline void PrintTo(const DateTime& moment, std::ostream* out) {
    *out << moment.Ticks() << " (kind " << static_cast<int>(moment.Kind()) << ")";
}

}  // namespace engine
