/*
 * Checks a link and hands it to a replaceable opener, a process-wide function pointer that starts
 * as SDL's. Open() first runs IsAllowed(), which tests the bytes, then the scheme, then the host;
 * a refusal or a failed opener is logged through Printable().
 */
#include "engine/platform/Url.h"

#include <algorithm>
#include <cstdio>

#include <SDL_error.h>
#include <SDL_misc.h>

#include "engine/log/Log.h"

namespace engine {
namespace {

bool OpenWithSdl(const char* url) {
    return SDL_OpenURL(url) == 0;
}

Url::Opener opener = &OpenWithSdl;

// The bounds leave out the space (0x20) and delete (0x7f).
bool IsPlainByte(unsigned char c) {
    return c > 0x20 && c < 0x7f;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
           });
}

// The host of "user@host:port", or of "[v6]:port", without the user and the port.
std::string_view HostOf(std::string_view authority) {
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    // Without a closing bracket find() gives npos, and adding 1 wraps to 0, so the host comes out
    // empty and the link is refused.
    if (authority.starts_with('[')) return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

}  // namespace

bool Url::IsAllowed(std::string_view url) {
    // Outside printable ASCII only UTF-8 is allowed through, for international addresses.
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 && !IsPlainByte(byte);
    });
    if (!clean) return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    return !HostOf(rest.substr(0, rest.find_first_of("/?#"))).empty();
}

bool Url::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Error("Refused to open \"" + Printable(url) + "\": only http and https links are opened");
        return false;
    }
    // The copy supplies the terminating null, which a string_view does not promise.
    if (opener(std::string(url).c_str())) return true;
    Log::Error(std::string("Could not open \"") + Printable(url) + "\" (SDL: " + SDL_GetError() + ")");
    return false;
}

void Url::SetOpener(Opener replacement) {
    opener = replacement ? replacement : &OpenWithSdl;
}

std::string Url::Printable(std::string_view url) {
    std::string shown;
    // Only a starting size: the limit counts input bytes, and each escaped byte takes four
    // characters, so a newline is shown as \x0a and the result can reach 323 characters.
    shown.reserve(std::min(url.size(), SHOWN_LENGTH) + 3);
    for (const char c : url.substr(0, SHOWN_LENGTH)) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsPlainByte(byte) && c != '"' && c != '\\') {
            shown.push_back(c);
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof(escaped), "\\x%02x", byte);
        shown.append(escaped);
    }
    if (url.size() > SHOWN_LENGTH) shown.append("...");
    return shown;
}

}  // namespace engine
