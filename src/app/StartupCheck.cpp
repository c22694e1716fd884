#include "app/StartupCheck.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/ResourcesManager.h"

namespace app {

void StartupCheck::Start() {
    const game::ResourcesManager* catalogue = game::ResourcesManager::Instance();
    if (catalogue && catalogue->IsUsable()) return;
    engine::Log::Error(catalogue ? catalogue->Error() : "The scene has no catalogue");
    _failed = true;
    engine::Engine::Current().Quit();
}

}  // namespace app
