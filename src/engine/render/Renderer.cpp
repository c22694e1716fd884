/*
 * Keeps one process-wide list of enabled renderers, which enable and disable callbacks edit.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

// Covers destruction while still enabled, which would leave a dangling pointer in the list;
// erasing an absent entry does nothing.
Renderer::~Renderer() {
    Unregister();
}

const std::vector<Renderer*>& Renderer::Enabled() {
    return Registry();
}

void Renderer::OnEnable() {
    auto& all = Registry();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Renderer::OnDisable() {
    Unregister();
}

void Renderer::Unregister() {
    std::erase(Registry(), this);
}

}  // namespace engine
