/*
 * Joins a space background, a world renderer and a UI renderer on one render target and lets the
 * engine drive them: the constructor registers a hook, each call of it runs Draw, and the
 * destructor removes it.
 */
#include "app/Presenter.h"

#include "engine/platform/RenderTarget.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "ui/Theme.h"

namespace app {

namespace {
engine::StarField::Options SpaceBackground() {
    engine::StarField::Options options;
    options.TopColor = ui::Theme::SPACE_TOP;
    options.BottomColor = ui::Theme::SPACE_BOTTOM;
    return options;
}
}  // namespace

Presenter::Presenter(engine::Engine& engine, engine::RenderTarget& target)
    : _engine(engine),
      _target(target),
      _stars(SpaceBackground()),
      _world(target.Renderer(), target.Pixels()),
      _render2d(target.Renderer(), engine.GetResources().Root(), target.Pixels()),
      _ui(_render2d) {
    _engine.SetRenderHook(&Presenter::DrawHook, this);
}

Presenter::~Presenter() {
    // The hook carries a plain `this` pointer, so it is cleared before the renderers go; otherwise
    // a later call would draw through destroyed members.
    _engine.SetRenderHook(nullptr, nullptr);
}

void Presenter::Draw() {
    // The camera's projection must cover exactly the output, or the picture stretches.
    if (engine::Camera* camera = engine::Camera::Main())
        camera->SetScreenSize(static_cast<float>(_target.Width()), static_cast<float>(_target.Height()));
    _stars.Draw(_target.Renderer(), _engine.GetTime().RealtimeSinceStartup(), _target.Pixels());
    _world.Render();
    _render2d.BeginFrame();
    _ui.Draw();
}

}  // namespace app
