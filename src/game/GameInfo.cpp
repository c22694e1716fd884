/*
 * Supplies the game's folders and engine options. EngineOptions registers the physics layers
 * before it returns, so an engine made from the result finds them already defined.
 */
#include "game/GameInfo.h"

#include "engine/resources/Resources.h"
#include "game/GameLayers.h"

namespace game {

std::filesystem::path GameInfo::AssetsFolder() {
    return STARDUEL_ASSETS_DIR;
}

std::filesystem::path GameInfo::ResourcesFolder() {
    return engine::Resources::FolderIn(AssetsFolder());
}

engine::EngineOptions GameInfo::EngineOptions(engine::Clock* clock) {
    GameLayers::Register();
    engine::EngineOptions options;
    options.ExternalClock = clock;
    options.GameName = DATA_FOLDER;
    options.AssetsFolder = AssetsFolder();
    return options;
}

}  // namespace game
