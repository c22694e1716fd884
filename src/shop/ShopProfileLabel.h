#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace shop {

// Names the profile whose selections the shop shows ("Profile 1"), read again whenever the screen
// shows, so it follows a switch made on the settings screen.
class ShopProfileLabel final : public engine::Component {
public:
    static constexpr std::string_view PREFIX = "Profile ";

    // Scene reference.
    void SetLabel(engine::Text* text) { label = text; }

protected:
    void OnEnable() override;

private:
    engine::Handle<engine::Text> label;
};

}  // namespace shop
