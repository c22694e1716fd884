#pragma once
#include <string_view>

namespace engine {
class SpriteLibrary;
class Transform;
}  // namespace engine

namespace app {

// Lays out the game's eight popup windows and what opens them. On the main menu: a gear (quick
// settings) and a snowflake (winter greeting) on the left under the top bar, a gift (special
// offer, leading to the currency shop) on the right, a pass badge below the snowflake, and a
// booster and an extra life either side of the versus button. The two victory windows open by
// themselves after wins (VictoryCelebration). Every window has a dimmed background, a panel and a
// close control, and starts hidden.
class PopupWindowsBuilder {
public:
    // The icons, by their names in the sprite library.
    static constexpr std::string_view SNOWFLAKE_ICON = "Windows/Snowflake";
    static constexpr std::string_view GEAR_ICON = "Windows/Gear";
    static constexpr std::string_view GIFT_ICON = "Windows/Gift";
    static constexpr std::string_view TROPHY_ICON = "Windows/Trophy";
    static constexpr std::string_view PASS_ICON = "Windows/Pass";
    static constexpr std::string_view BOLT_ICON = "Windows/Bolt";
    static constexpr std::string_view HEART_ICON = "Windows/Heart";

    // `canvas`: the screens' canvas, after the navigation bar so the windows cover it;
    // `mainMenu`: the main menu screen, which carries the openers. `sprites` null (no renderer)
    // leaves every picture empty.
    static void Build(engine::Transform& canvas, engine::Transform& mainMenu, engine::SpriteLibrary* sprites);
};

}  // namespace app
