#pragma once
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh with flat shading: each triangle lit by the view's light plus ambient, its colour
// the mesh colour times the material's, plus the emission colour while "_EMISSION" is on.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer();
    explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material = nullptr);

    const Mesh* GetMesh() const { return _mesh.get(); }
    void SetMesh(std::shared_ptr<const Mesh> mesh);

    // This renderer's own material: the shared one is copied on first use, so changing it (a hit
    // flash) never reaches other renderers.
    Material& material();
    // The material as it is shared (after material() that is the renderer's own copy).
    Material& sharedMaterial() { return *_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    void Draw(TriangleBatch& batch, const RenderView& view) override;

private:
    bool OutsideView(const glm::mat4& model, const RenderView& view) const;

    std::shared_ptr<const Mesh> _mesh;
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
    float _boundingRadius = 0.0f;   // of the mesh, for culling
    std::vector<glm::vec3> _world;  // scratch per vertex
    std::vector<glm::vec2> _pixels;
    std::vector<float> _depths;
};

}  // namespace engine
