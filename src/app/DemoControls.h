#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine

namespace app {

// The toolkit demo's behaviour: a button bursts particles, the name field greets, Escape quits.
class DemoControls final : public engine::Component {
public:
    engine::Handle<engine::ParticleSystem> Burst;
    engine::Handle<engine::Text> Greeting;

    void OnBurstClicked() const;
    void OnNameEdited(const std::string& name) const;

protected:
    void Update() override;
};

}  // namespace app
