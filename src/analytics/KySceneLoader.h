#pragma once
#include "engine/core/Component.h"

namespace analytics {

// Sits in the application's first scene and holds the game there until the analytics service
// has started, then loads the game's scene in its place.
class KySceneLoader final : public engine::Component {
public:
    static constexpr int NEXT_SCENE_BUILD_INDEX = 1;

private:
    void Start() override;
    void OnDestroy() override;
    void OnInitFinished(bool logOpened, bool firstSession);
};

}  // namespace analytics
