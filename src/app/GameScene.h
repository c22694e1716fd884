#pragma once

namespace engine {
class Scene;
class SceneManager;
class SpriteLibrary;
}  // namespace engine

namespace app {

// The authored wiring of the game: scene 0 waits for the analytics service, scene 1 is the duel
// with its menus. Every scene reference and tuning value of the behaviours is set here.
class GameScene {
public:
    static constexpr int LOADER_SCENE = 0;
    static constexpr int GAME_SCENE = 1;

    // `sprites` draws the menu's ship icons; null in tests without a renderer.
    static void Register(engine::SceneManager& scenes, engine::SpriteLibrary* sprites);
    static void BuildLoader(engine::Scene& scene);
    static void BuildGame(engine::Scene& scene, engine::SpriteLibrary* sprites);
};

}  // namespace app
