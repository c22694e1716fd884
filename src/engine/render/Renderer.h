#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class TriangleBatch;
struct RenderView;

// Base of the components that draw into the world: mesh renderers, trails and particle systems.
// While enabled on an active object a renderer is in Enabled(), which the WorldRenderer draws, so
// a frame never walks the hierarchy.
class Renderer : public Component {
public:
    ~Renderer() override;

    // Every renderer enabled on an active object, in the order they became so.
    static const std::vector<Renderer*>& Enabled();

    // Adds this renderer's triangles, projected through the view.
    virtual void Draw(TriangleBatch& batch, const RenderView& view) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister();
};

}  // namespace engine
