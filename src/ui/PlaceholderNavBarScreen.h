#pragma once
#include "engine/core/Component.h"
#include "ui/ScrollMenuType.h"

namespace game {

// Put on a screen's root object: shows the screen while the bar is on it. The object is active in
// the authored scene and hides itself when created; it keeps listening while inactive.
//
// The field ScrollMenuType hides the type's name inside the class, hence game::ScrollMenuType.
class PlaceholderNavBarScreen : public engine::Component {
public:
    // Set by the scene builder.
    game::ScrollMenuType ScrollMenuType = game::ScrollMenuType::None;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnScrollFromTo(game::ScrollMenuType from, game::ScrollMenuType to);
};

}  // namespace game
