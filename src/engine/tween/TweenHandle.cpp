/*
 * Finds the manager by serial on every call, so a handle whose manager is gone answers false and
 * ignores commands.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenManager.h"

namespace engine {

bool TweenHandle::IsActive() const {
    TweenManager* manager = Manager();
    return manager && manager->IsActive(*this);
}

void TweenHandle::Kill(bool complete) const {
    if (TweenManager* manager = Manager()) manager->Kill(*this, complete);
}

TweenManager* TweenHandle::Manager() const {
    return TweenManager::Find(_manager);
}

}  // namespace engine
