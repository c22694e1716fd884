/*
 * Draws the enabled root canvases by walking each hierarchy with a visitor that shares one
 * UiDrawContext across nodes. Draw settles pending layout, then starts a walk per canvas. On the
 * way down the visitor writes the node's placement and alpha into the context, draws its graphic
 * and pushes its clip; on the way up it pops that clip.
 */
#include "engine/ui/UiRenderer.h"

#include <SDL_surface.h>

#include "engine/render/Render2D.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

namespace {

constexpr int WHITE_SIZE = 4;

Sprite MakeWhite(SDL_Renderer* renderer) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, WHITE_SIZE, WHITE_SIZE, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    Sprite sprite = Sprite::FromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return sprite;
}

class DrawVisitor {
public:
    explicit DrawVisitor(UiDrawContext& context) : _context(context) {}

    bool Enter(const UiTraversal::Node& node) {
        // A fully transparent group hides its whole branch.
        if (node.Alpha <= 0.0f) return false;
        _context.World = node.World;
        _context.Alpha = node.Alpha;
        if (node.DrawnGraphic) node.DrawnGraphic->Draw(_context);
        if (node.Masks && node.Rect) {
            // Set again so that the clip is measured with this node's placement, whatever the
            // graphic's Draw did to the shared context.
            _context.World = node.World;
            _context.Renderer.PushClip(_context.ScreenRect(node.Rect->Rect()));
        }
        return true;
    }

    void Leave(const UiTraversal::Node& node) {
        // Must stay the same test as in Enter, or pushes and pops no longer pair up and a clip
        // leaks onto later siblings.
        if (node.Masks && node.Rect) _context.Renderer.PopClip();
    }

private:
    UiDrawContext& _context;
};

}  // namespace

UiRenderer::UiRenderer(Render2D& renderer) : _renderer(renderer), _white(MakeWhite(renderer.Renderer())) {}

void UiRenderer::Draw() {
    // Layout changes made after the canvases' own update (late in the frame) still show now.
    LayoutRebuilder::RebuildDirty();
    UiDrawContext context{_renderer,  _white, static_cast<float>(_renderer.OutputSize().y),
                          UiAffine{}, 1.0f,   1.0f};
    DrawVisitor visitor(context);
    for (const Canvas* canvas : Canvas::EnabledCanvases()) {
        if (!canvas->IsRootCanvas()) continue;
        context.ScaleFactor = canvas->ScaleFactor();
        UiTraversal::Walk(*canvas, visitor);
    }
}

}  // namespace engine
