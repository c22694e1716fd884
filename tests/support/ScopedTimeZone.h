#pragma once
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testing_support {

// Sets TZ for one test (POSIX rule strings such as "EST5EDT,M3.2.0,M11.1.0" need no zone
// database) and puts the previous setting back afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) _previous = previous;
        Set(zone);
    }
    ~ScopedTimeZone() {
        if (_previous) {
            Set(_previous->c_str());
        } else {
            unsetenv("TZ");
            tzset();
        }
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    static void Set(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> _previous;
};

}  // namespace testing_support
