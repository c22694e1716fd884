/*
 * Draws one frame by building a view from the camera, letting the enabled renderers add triangles
 * to one shared batch, then sending that batch through the painter.
 */
#include "engine/render/WorldRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

WorldRenderer::WorldRenderer(SDL_Renderer* renderer, SDL_Surface* pixels)
    : _renderer(renderer), _painter(renderer, pixels) {
    _batch.Reserve(RESERVED_TRIANGLES);
}

void WorldRenderer::Render() {
    if (const Camera* camera = Camera::Main()) Render(*camera);
}

void WorldRenderer::Render(const Camera& camera) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    _view = RenderView::From(camera, {float(width), float(height)}, _toLight, _ambient);
    // Emptied before filling rather than after drawing, so Batch() still holds the finished frame
    // between calls.
    _batch.Clear();
    // Enabled() holds only renderers on active objects, so no hierarchy walk is needed.
    for (Renderer* renderer : Renderer::Enabled()) renderer->Draw(_batch, _view);
    _batch.Draw(_renderer, _painter);
}

}  // namespace engine
