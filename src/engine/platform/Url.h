#pragma once
#include <string>
#include <string_view>

namespace engine {

// Opens web links in the user's browser. Only http and https links with a host and no whitespace
// or control characters go out: the links come from data files, and an opener hands them to
// other programs.
class Url {
public:
    // Receives a checked, null-terminated link; true when it was handed over.
    using Opener = bool (*)(const char* url);
    static constexpr size_t SHOWN_LENGTH = 80;

    // False, with one error line, for a refused link or when the opener fails.
    static bool Open(std::string_view url);
    static bool IsAllowed(std::string_view url);
    // Tests put a recorder here; null restores SDL_OpenURL (which runs no shell).
    static void SetOpener(Opener opener);
    // The link as it may appear in a log line: control and non-ASCII bytes escaped, cut short.
    static std::string Printable(std::string_view url);
};

}  // namespace engine
