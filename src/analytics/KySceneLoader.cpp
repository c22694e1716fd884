#include "analytics/KySceneLoader.h"

#include "analytics/Orvesh.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Engine.h"

namespace analytics {

void KySceneLoader::Start() {
    Orvesh::SubscribeOnInitFinishedEvent<&KySceneLoader::OnInitFinished>(this);
}

void KySceneLoader::OnDestroy() {
    Orvesh::UnsubscribeOnInitFinishedEvent<&KySceneLoader::OnInitFinished>(this);
}

void KySceneLoader::OnInitFinished(bool /*logOpened*/, bool /*firstSession*/) {
    // Deferred to the end of the frame, so this scene finishes its frame first.
    engine::Engine::Current().Scenes().LoadScene(NEXT_SCENE_BUILD_INDEX);
}

}  // namespace analytics
