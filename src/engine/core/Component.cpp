/*
 * Passes changes of a component's enabled flag on to the current lifecycle; setting the value it
 * already has does nothing. Being active also needs every object up the hierarchy active.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Lifecycle& lifecycle = Lifecycle::Current();
    if (enabled)
        lifecycle.EnableComponent(*this);
    else
        lifecycle.DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject->ActiveInHierarchy();
}

}  // namespace engine
