#pragma once

namespace engine {
class Scene;
}

namespace app {

// A small scene that exercises the engine's toolkit: a panel, buttons, a scroll list, a text
// field, and a turning low-poly ship with a trail and a particle burst on click.
class DemoScene {
public:
    static void Build(engine::Scene& scene);
};

}  // namespace app
