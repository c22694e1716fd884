/*
 * Draws a mesh by turning its triangles into flat-coloured screen triangles for a TriangleBatch.
 * Draw first rejects the whole mesh by its bounding sphere, then projects each vertex once into
 * scratch buffers, and lastly culls, lights and colours triangle by triangle from those buffers.
 * SetMesh keeps the radius and the buffer capacity in step with the mesh. The material may be
 * shared between renderers until material() makes a private copy; the constructors and
 * SetSharedMaterial replace a null one with a default, so it is dereferenced without a test.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/RenderView.h"
#include "engine/render/TriangleBatch.h"

namespace engine {

namespace {

// Emission can push a channel past 1, so the value is clamped before it is rounded; 0.5 becomes
// 128.
Uint8 ToByte(float value) {
    return Uint8(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Positive when b lies clockwise of a with y growing downwards: (1, 0) and (0, 1) give 1.
float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

MeshRenderer::MeshRenderer() : _material(std::make_shared<Material>()) {}

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : _material(material ? std::move(material) : std::make_shared<Material>()) {
    SetMesh(std::move(mesh));
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    _mesh = std::move(mesh);
    _boundingRadius = _mesh ? _mesh->BoundingRadius() : 0.0f;
    // Room for the per-draw buffers now, so a pooled copy's first draw mid-match allocates nothing.
    const std::size_t count = _mesh ? _mesh->Vertices.size() : 0;
    _world.reserve(count);
    _pixels.reserve(count);
    _depths.reserve(count);
}

Material& MeshRenderer::material() {
    // Copies once; later calls return that same copy until SetSharedMaterial clears the flag.
    if (!_ownsMaterial) {
        _material = std::make_shared<Material>(*_material);
        _ownsMaterial = true;
    }
    return *_material;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = material ? std::move(material) : std::make_shared<Material>();
    _ownsMaterial = false;
}

bool MeshRenderer::OutsideView(const glm::mat4& model, const RenderView& view) const {
    const glm::vec3 centre(model[3]);
    // The largest axis scale is used, so an uneven stretch does not leave the sphere too small:
    // radius 2 under scale (1, 3, 1) is tested as 6.
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const float radius = _boundingRadius * scale;
    const RenderView::Point p = view.Project(centre);
    if (p.Depth + radius < view.NearClip) return true;
    // Measured at the sphere's nearest depth, where perspective makes a unit cover the most
    // pixels, but never nearer than the near plane.
    const float margin = radius * view.PixelsPerUnit(std::max(p.Depth - radius, view.NearClip));
    return p.Pixel.x + margin < 0.0f || p.Pixel.y + margin < 0.0f || p.Pixel.x - margin > view.Viewport.x ||
           p.Pixel.y - margin > view.Viewport.y;
}

void MeshRenderer::Draw(TriangleBatch& batch, const RenderView& view) {
    if (!_mesh || _mesh->Triangles.empty()) return;
    const glm::mat4 model = transform().LocalToWorldMatrix();
    if (OutsideView(model, view)) return;

    const Mesh& mesh = *_mesh;
    const std::size_t count = mesh.Vertices.size();
    _world.resize(count);
    _pixels.resize(count);
    _depths.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        _world[i] = glm::vec3(model * glm::vec4(mesh.Vertices[i], 1.0f));
        const RenderView::Point p = view.Project(_world[i]);
        _pixels[i] = p.Pixel;
        _depths[i] = p.Depth;
    }

    const Material& material = *_material;
    const glm::vec3 emission =
        material.EmissionEnabled() ? glm::vec3(material.EmissionColor()) : glm::vec3(0.0f);
    const bool perTriangle = !mesh.TriangleColors.empty();
    const bool perVertex = !perTriangle && !mesh.VertexColors.empty();
    for (std::size_t t = 0; t < mesh.Triangles.size(); ++t) {
        const glm::ivec3& tri = mesh.Triangles[t];
        // Triangles reaching behind the near plane are dropped rather than clipped.
        if (_depths[tri.x] < view.NearClip || _depths[tri.y] < view.NearClip ||
            _depths[tri.z] < view.NearClip)
            continue;
        const bool front = Cross(_pixels[tri.y] - _pixels[tri.x], _pixels[tri.z] - _pixels[tri.x]) > 0.0f;
        if (!front && !material.DoubleSided()) continue;

        float light = 1.0f;
        if (material.Lit()) {
            glm::vec3 normal = glm::cross(_world[tri.y] - _world[tri.x], _world[tri.z] - _world[tri.x]);
            const float length = glm::length(normal);
            // A triangle without area has no normal; the zero vector leaves it with ambient light
            // only and avoids a division by zero.
            normal = length > 0.0f ? normal / length : glm::vec3(0.0f);
            // A visible back face is lit from the side being looked at.
            if (!front) normal = -normal;
            // Ambient 0.3 and a dot product of 0.5 give 0.3 + 0.7 * 0.5 = 0.65.
            light = view.Ambient + (1.0f - view.Ambient) * std::max(0.0f, glm::dot(normal, view.ToLight));
        }
        SDL_Vertex corners[3];
        for (int k = 0; k < 3; ++k) {
            const int v = tri[k];
            glm::vec4 color = material.Color();
            if (perTriangle)
                color *= mesh.TriangleColors[t];
            else if (perVertex)
                color *= mesh.VertexColors[std::size_t(v)];
            // Emission is added after lighting, so it shows at full strength on unlit sides too.
            const glm::vec3 rgb = glm::vec3(color) * light + emission;
            corners[k].position = {_pixels[v].x, _pixels[v].y};
            corners[k].color = {ToByte(rgb.r), ToByte(rgb.g), ToByte(rgb.b), ToByte(color.a)};
            corners[k].tex_coord = {0.0f, 0.0f};
        }
        const float depth = (_depths[tri.x] + _depths[tri.y] + _depths[tri.z]) / 3.0f;
        batch.Add(corners[0], corners[1], corners[2], depth);
    }
}

}  // namespace engine
