#pragma once
#include <cstdint>
#include <string>

namespace avatar {

// The avatar's categories, also AvatarManager::AvatarPart. The numbers are part of the preference
// keys of the equipped parts; 0 is no category.
enum class AvatarPart : int32_t {
    Portrait = 1,
    Frame = 2,
};

// The category's name as the log lines show it; a value outside the enumeration reads as its
// number.
inline std::string ToString(AvatarPart part) {
    switch (part) {
        case AvatarPart::Portrait:
            return "Portrait";
        case AvatarPart::Frame:
            return "Frame";
    }
    return std::to_string(static_cast<int32_t>(part));
}

}  // namespace avatar
