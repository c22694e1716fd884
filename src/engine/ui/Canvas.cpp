/*
 * Fits root canvases to the screen and keeps one shared, sorted list of the enabled canvases.
 * Setters that affect the fit discard the remembered screen size and call FitScreen, which derives
 * the root rect's scale, size and position. Enabling a canvas lists it; disabling or destroying it
 * takes it out. The first LateUpdate of a frame then serves the whole list: fit, rebuild layouts,
 * refresh rects from each root down.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr size_t RESERVED_CANVASES = 16;

}  // namespace

void Canvas::SetReferenceResolution(glm::vec2 resolution) {
    // At least 1 per axis, because FitScreen divides by it.
    _referenceResolution = glm::max(resolution, glm::vec2(1.0f));
    // No screen size is negative, so this gets FitScreen past its unchanged-screen early return.
    _fittedScreen = glm::vec2(-1.0f);
    FitScreen();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    _match = std::clamp(match, 0.0f, 1.0f);
    _fittedScreen = glm::vec2(-1.0f);
    FitScreen();
}

void Canvas::SetScreenMatchMode(ScreenMatchMode mode) {
    _matchMode = mode;
    _fittedScreen = glm::vec2(-1.0f);
    FitScreen();
}

void Canvas::SetMaxAspect(float widthOverHeight) {
    _maxAspect = std::max(widthOverHeight, 0.0f);
    _fittedScreen = glm::vec2(-1.0f);
    FitScreen();
}

void Canvas::SetSortOrder(int order) {
    _sortOrder = order;
    SortCanvases();
}

float Canvas::ScaleFactor() const {
    return IsRootCanvas() ? _scaleFactor : RootCanvas()._scaleFactor;
}

RectTransform& Canvas::rectTransform() const {
    return RectTransform::Of(gameObject());
}

bool Canvas::IsRootCanvas() const {
    const Transform* parent = transform().Parent();
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    for (const Transform* t = transform().Parent(); t; t = t->Parent())
        if (const Canvas* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
    return *root;
}

void Canvas::FitScreen() {
    if (!IsRootCanvas()) return;
    const glm::vec2 screen = ScreenSize();
    if (screen == _fittedScreen) return;
    _fittedScreen = screen;
    glm::vec2 area = screen;
    // With a limit of 0.5, a 1920x1080 screen gives an area 540 wide and 1080 high.
    if (_maxAspect > 0.0f) area.x = std::min(area.x, area.y * _maxAspect);
    const glm::vec2 ratio = area / _referenceResolution;
    // Expand takes the smaller ratio, so the whole reference area fits. Otherwise ratios 2 and 0.5
    // at match 0.5 average to 0 in log2, a scale of 1, where a plain mean would give 1.25.
    _scaleFactor = _matchMode == ScreenMatchMode::Expand
                       ? std::min(ratio.x, ratio.y)
                       : std::exp2(glm::mix(std::log2(ratio.x), std::log2(ratio.y), _match));
    RectTransform& rect = rectTransform();
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rect.SetPivot(glm::vec2(0.5f));
    transform().SetLocalScale(glm::vec3(_scaleFactor, _scaleFactor, 1.0f));
    rect.SetSizeDelta(area / _scaleFactor);
    // Anchored to the bottom-left corner with a central pivot, so half the full screen, not half
    // the area, centres a narrowed canvas.
    rect.SetAnchoredPosition(screen * 0.5f);
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : _canvases) canvas->FitScreen();
    LayoutRebuilder::RebuildDirty();
    // Nested canvases are reached through their root, so refreshing them here too would repeat the
    // work.
    for (Canvas* canvas : _canvases)
        if (canvas->IsRootCanvas()) RefreshTree(canvas->transform());
}

Canvas* Canvas::RootCanvasOf(const Transform& transform) {
    Canvas* root = nullptr;
    for (const Transform* t = &transform; t; t = t->Parent())
        if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
    return root;
}

Canvas::~Canvas() {
    Unregister(*this);
}

void Canvas::Awake() {
    FitScreen();
}

void Canvas::OnEnable() {
    // Breaks ties between equal sort orders, which std::sort alone would leave in unspecified
    // order.
    _enableSerial = _nextSerial++;
    if (_canvases.capacity() == 0) _canvases.reserve(RESERVED_CANVASES);
    _canvases.push_back(this);
    SortCanvases();
    FitScreen();
}

void Canvas::OnDisable() {
    Unregister(*this);
}

void Canvas::LateUpdate() {
    const Time* time = &Time::Current();
    // Every enabled canvas gets here, but one pass serves all. The clock is compared too, since
    // another Time may show the same frame number.
    if (time == _updatedTime && time->FrameCount() == _updatedFrame) return;
    _updatedTime = time;
    _updatedFrame = time->FrameCount();
    ForceUpdateCanvases();
}

glm::vec2 Canvas::ScreenSize() {
    const Input& input = Input::Current();
    if (input.ScreenWidth() <= 0 || input.ScreenHeight() <= 0) return DEFAULT_REFERENCE_RESOLUTION;
    return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

void Canvas::Unregister(Canvas& canvas) {
    std::erase(_canvases, &canvas);
}

void Canvas::SortCanvases() {
    std::sort(_canvases.begin(), _canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->_sortOrder != b->_sortOrder ? a->_sortOrder < b->_sortOrder
                                              : a->_enableSerial < b->_enableSerial;
    });
}

void Canvas::RefreshTree(Transform& transform) {
    for (Transform* child : transform.Children()) {
        GameObject& object = child->gameObject();
        // Skips the inactive object's whole subtree.
        if (!object.ActiveSelf()) continue;
        if (RectTransform* rect = object.GetComponent<RectTransform>()) rect->Refresh();
        RefreshTree(*child);
    }
}

}  // namespace engine
