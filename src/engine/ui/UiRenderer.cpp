/*
 * Draws the UI in two passes over one list of steps. Record walks the root canvases, listing draws
 * and clip changes and noting large opaque areas, then sweeps those areas backwards. Replay runs
 * the list in order and tells the renderer before each draw which rectangle later steps will
 * cover. The steps hold plain pointers to graphics, so those must outlive the replay.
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

// Starting capacity only: the lists grow past it if needed, and clearing them each frame keeps
// their storage.
constexpr std::size_t RESERVED_STEPS = 512;
constexpr std::size_t RESERVED_OCCLUDERS = 64;
// Smaller opaque images hide too little to be worth looking at.
constexpr float MIN_OCCLUDER_PIXELS = 128.0f * 128.0f;

int Area(const SDL_Rect& r) {
    return r.w * r.h;
}

}  // namespace

// Lists the frame's drawing in order, clipping as it goes so that opaque areas are found within
// their masks.
class UiRenderer::Recorder {
public:
    Recorder(UiRenderer& owner, UiDrawContext& context) : _owner(owner), _context(context) {}

    // Returning false skips Leave as well as the children, so it must happen before a clip is
    // pushed or nothing would pop it.
    bool Enter(const UiTraversal::Node& node) {
        // A fully transparent group hides its whole branch.
        if (node.Alpha <= 0.0f) return false;
        _context.World = node.World;
        _context.Alpha = node.Alpha;
        // The node's own graphic is listed before its clip, so a mask trims its children and not
        // itself.
        if (node.DrawnGraphic) Add(*node.DrawnGraphic, node);
        if (node.Masks && node.Rect) {
            const Rect2D clip = _context.ScreenRect(node.Rect->Rect());
            _owner._steps.push_back(
                {Step::Kind::PushClip, nullptr, node.World, node.Alpha, _context.ScaleFactor, clip});
            _context.Renderer.PushClip(clip);
        }
        return true;
    }

    void Leave(const UiTraversal::Node& node) {
        // Must mirror the test in Enter, which keeps pushes and pops paired in both passes.
        if (!node.Masks || !node.Rect) return;
        _owner._steps.push_back(
            {Step::Kind::PopClip, nullptr, node.World, node.Alpha, _context.ScaleFactor, {}});
        _context.Renderer.PopClip();
    }

private:
    void Add(Graphic& graphic, const UiTraversal::Node& node) {
        const std::size_t index = _owner._steps.size();
        _owner._steps.push_back(
            {Step::Kind::Draw, &graphic, node.World, node.Alpha, _context.ScaleFactor, {}});
        if (!node.Rect) return;
        const Rect2D bounds = _context.ScreenRect(node.Rect->Rect());
        // A 200 by 80 box has 16000 pixels, under the limit of 16384, so its graphic is not asked
        // for an opaque area.
        if (bounds.W * bounds.H < MIN_OCCLUDER_PIXELS) return;
        const SDL_Rect opaque = graphic.OpaquePixels(_context);
        if (!SDL_RectEmpty(&opaque)) _owner._occluders.push_back({index, opaque});
    }

    UiRenderer& _owner;
    UiDrawContext& _context;
};

UiRenderer::UiRenderer(Render2D& renderer) : _renderer(renderer), _white(MakeWhite(renderer.Renderer())) {
    _steps.reserve(RESERVED_STEPS);
    _occluders.reserve(RESERVED_OCCLUDERS);
}

void UiRenderer::Draw() {
    // Layout changes made after the canvases' own update (late in the frame) still show now.
    LayoutRebuilder::RebuildDirty();
    UiDrawContext context{_renderer,  _white, static_cast<float>(_renderer.OutputSize().y),
                          UiAffine{}, 1.0f,   1.0f};
    Record(context);
    Replay(context);
}

void UiRenderer::Record(UiDrawContext& context) {
    _steps.clear();
    _occluders.clear();
    Recorder recorder(*this, context);
    for (const Canvas* canvas : Canvas::EnabledCanvases()) {
        // Other canvases are reached as children during their root's walk; starting from them too
        // would draw them twice.
        if (!canvas->IsRootCanvas()) continue;
        context.ScaleFactor = canvas->ScaleFactor();
        UiTraversal::Walk(*canvas, recorder);
    }
    // Each occluder keeps the largest area of itself and those after it.
    for (std::size_t i = _occluders.size(); i-- > 1;) {
        Occluder& earlier = _occluders[i - 1];
        // Areas of 100, 400 and 200 become 400, 400 and 200. At keeps its own step, so the list
        // stays in drawing order.
        if (Area(_occluders[i].Hides) > Area(earlier.Hides)) earlier.Hides = _occluders[i].Hides;
    }
}

void UiRenderer::Replay(UiDrawContext& context) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        const Step& step = _steps[i];
        switch (step.What) {
            case Step::Kind::Draw:
                // What is drawn at a later step hides this one's pixels.
                while (next < _occluders.size() && _occluders[next].At <= i) ++next;
                // With occluders at steps 2 and 5, steps 0 and 1 use the first, steps 2 to 4 the
                // second, and from 5 on the rectangle is empty. A graphic is thus never hidden by
                // its own area.
                _renderer.SetCovered(next < _occluders.size() ? _occluders[next].Hides
                                                              : SDL_Rect{0, 0, 0, 0});
                // Recording left the context at the last node walked, so each draw restores its
                // own placement.
                context.World = step.World;
                context.Alpha = step.Alpha;
                context.ScaleFactor = step.ScaleFactor;
                step.Drawn->Draw(context);
                break;
            case Step::Kind::PushClip:
                _renderer.PushClip(step.Clip);
                break;
            case Step::Kind::PopClip:
                _renderer.PopClip();
                break;
        }
    }
    // Resets the covered area so that it does not carry over to later drawing with this renderer.
    _renderer.SetCovered({0, 0, 0, 0});
}

}  // namespace engine
