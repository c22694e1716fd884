#pragma once
#include "engine/render/Render2D.h"
#include "engine/render/StarField.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UiRenderer.h"

namespace engine {
class Engine;
class RenderTarget;
}  // namespace engine

namespace app {

// Draws one frame into a render target: the space background, the world through the main camera,
// then the UI. Installed as the engine's render hook; destroy it before the target.
class Presenter {
public:
    Presenter(engine::Engine& engine, engine::RenderTarget& target);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    void Draw();
    engine::SpriteLibrary& Sprites() { return _render2d.Sprites(); }

private:
    static void DrawHook(void* self) { static_cast<Presenter*>(self)->Draw(); }

    engine::Engine& _engine;
    engine::RenderTarget& _target;
    engine::StarField _stars;
    engine::WorldRenderer _world;
    engine::Render2D _render2d;
    engine::UiRenderer _ui;
};

}  // namespace app
