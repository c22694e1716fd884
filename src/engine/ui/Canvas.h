#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/ScreenMatchMode.h"

namespace engine {

class RectTransform;
class Time;

// The root of a screen-space UI drawn over the world. A root canvas covers the screen: its rect
// is the screen in canvas units and its scale maps those units to pixels, so a layout authored
// for the reference resolution keeps its proportions on any screen. The scale blends the width
// and height ratios by MatchWidthOrHeight (0 = width, 1 = height) in log space. Canvases draw and
// take input in sort order (higher on top); a canvas nested in another draws as part of it.
class Canvas final : public Component {
public:
    static constexpr glm::vec2 DEFAULT_REFERENCE_RESOLUTION{1080.0f, 1920.0f};

    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution);
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);
    ScreenMatchMode GetScreenMatchMode() const { return _matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    // The widest shape a root canvas takes, width over height (0: the whole screen). On a wider
    // screen the canvas is a centred column of the screen's height: a portrait layout stays
    // portrait on a landscape window.
    float MaxAspect() const { return _maxAspect; }
    void SetMaxAspect(float widthOverHeight);
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order);

    // Screen pixels per canvas unit; a nested canvas reports its root's.
    float ScaleFactor() const;
    RectTransform& rectTransform() const;
    bool IsRootCanvas() const;
    const Canvas& RootCanvas() const;
    // Fits a root canvas to Input's screen size again (the reference resolution while none is
    // known). Nested canvases are left alone.
    void FitScreen();

    // Enabled canvases, nested ones included, by sort order and then enabling order.
    static const std::vector<Canvas*>& EnabledCanvases() { return _canvases; }
    // Fits the root canvases, rebuilds the marked layouts and lets every rect catch up with outside
    // changes. Runs once per frame after the other LateUpdates; call it to see the result at once.
    static void ForceUpdateCanvases();
    // The root canvas at or above `transform`, or null.
    static Canvas* RootCanvasOf(const Transform& transform);

    ~Canvas() override;

protected:
    int ExecutionOrder() const override { return 10000; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    static glm::vec2 ScreenSize();
    static void Unregister(Canvas& canvas);
    static void SortCanvases();
    static void RefreshTree(Transform& transform);

    glm::vec2 _referenceResolution = DEFAULT_REFERENCE_RESOLUTION;
    float _match = 0.0f;
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _maxAspect = 0.0f;
    int _sortOrder = 0;
    float _scaleFactor = 1.0f;
    glm::vec2 _fittedScreen{-1.0f};
    uint64_t _enableSerial = 0;

    static inline std::vector<Canvas*> _canvases;
    static inline uint64_t _nextSerial = 0;
    static inline const Time* _updatedTime = nullptr;
    static inline long _updatedFrame = -1;
};

}  // namespace engine
