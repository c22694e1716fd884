#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class AssetReader;
}

namespace game {

// The playable range of an authored number, checked when its template loads. A value outside it,
// or one that is not finite, leaves the template out with one error line naming the file and the
// field:
//   Ships/00_Sparrow.json: field "hp": must be from 1 to 10000
struct AuthoredRange {
    float Min;
    float Max;

    // False for NaN.
    bool Contains(float value) const { return value >= Min && value <= Max; }
    // "must be from 0.01 to 1000"
    std::string Message() const;

    // Each records the fault on `reader` and returns false when the value is outside.
    bool Check(engine::AssetReader& reader, std::string_view field, float value) const;
    bool Check(engine::AssetReader& reader, std::string_view field, int value) const;
    // Component by component; the fault names the component ("startColor[3]").
    template <glm::length_t L>
    bool Check(engine::AssetReader& reader, std::string_view field,
               const glm::vec<L, float, glm::defaultp>& value) const {
        for (glm::length_t i = 0; i < L; ++i)
            if (!Contains(value[i])) return Fail(reader, std::string(field) + "[" + std::to_string(i) + "]");
        return true;
    }

private:
    bool Fail(engine::AssetReader& reader, std::string_view field) const;
};

// Shared by several templates.
inline constexpr AuthoredRange COLOR_RANGE{0.0f, 1.0f};  // each component of a colour
inline constexpr AuthoredRange PRICE_RANGE{0.0f, 1000000.0f};
inline constexpr AuthoredRange SPIN_RANGE{-1440.0f, 1440.0f};  // degrees per second, four turns

}  // namespace game
