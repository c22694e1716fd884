/*
 * Treats a missing catalogue like an unusable one, and keeps the verdict in a static flag that
 * main turns into the exit code.
 */
#include "app/StartupCheck.h"

#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "game/ResourcesManager.h"

namespace app {

void StartupCheck::Start() {
    const game::ResourcesManager* catalogue = game::ResourcesManager::Instance();
    _failed = !catalogue || !catalogue->IsUsable();
    if (!_failed) return;
    engine::Log::Error(catalogue ? catalogue->Error() : "The scene has no catalogue");
    engine::Engine::Current().Quit();
}

}  // namespace app
