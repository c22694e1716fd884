/*
 * Answers the demo's burst click, name edit and Escape key, looking up the particle system and the
 * label through their handles at the moment of use.
 */
#include "app/DemoControls.h"

#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"

namespace app {

void DemoControls::OnBurstClicked() const {
    if (engine::ParticleSystem* burst = Burst.Get()) burst->Play();
}

// An empty name brings back the greeting the label starts with.
void DemoControls::OnNameEdited(const std::string& name) const {
    if (engine::Text* greeting = Greeting.Get())
        greeting->SetText(name.empty() ? "Hello, pilot!" : "Hello, " + name + "!");
}

void DemoControls::Update() {
    if (engine::Input::Current().GetKeyDown(engine::KeyCode::Escape)) engine::Engine::Current().Quit();
}

}  // namespace app
