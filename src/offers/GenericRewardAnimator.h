#pragma once
#include <bitset>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "engine/resources/Template.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "offers/ImageAnimationItem.h"
#include "offers/ImageAnimationItemTemplate.h"
#include "offers/RingQueue.h"
#include "offers/TextAnimatedItem.h"
#include "offers/TextAnimatedItemTemplate.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

namespace offers {

// The reward fly-in: a burst of currency icons appears on an origin, scatters around it and flies,
// one after another, to a destination such as a currency counter, while an optional "+ amount"
// rises and fades above the origin. Icons and texts come from pools that only grow and are never
// destroyed, so repeated rewards create no scene objects once warm. Calls may overlap: each keeps
// its own icons, text and sequence, and calls its own callbacks. A scene singleton on a UI element;
// a later duplicate removes its own object.
class GenericRewardAnimator final : public engine::Component,
                                    public engine::Singleton<GenericRewardAnimator> {
public:
    using Callback = std::function<void()>;

    // Authored in the editor; the animator starts with it empty.
    struct EditorReferences {
        const engine::Template<ImageAnimationItemTemplate>* BaseItem = nullptr;
        const engine::Template<TextAnimatedItemTemplate>* BaseText = nullptr;
        // Where idle items rest.
        engine::Handle<engine::RectTransform> DefaultLayer;
    };

    void SetReferences(const EditorReferences& references) { this->references = references; }

    // Flies `steps` icons of `size` (with `useCurrency`) from `origin` to `destination` and shows
    // "+ qty" (with `useText`). `tickCallback` runs once per landed icon, `finalCallback` once when
    // all is over (at once, showing nothing, when `steps` or `qty` is 0). A missing origin or
    // destination is the one set through SetNextOrigin / SetNextDestination. Items fly under
    // `parent`, by default the root canvas of `origin`; icons scatter within `circleSize` canvas
    // units after `delay` seconds; `icon`, when given, is the sprite they show.
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the fly-in's call, as every caller writes it.
    void AnimateCurrency(int qty, int steps, engine::RectTransform* origin,
                         engine::RectTransform* destination, glm::vec2 size, bool useText, bool useCurrency,
                         Callback tickCallback, Callback finalCallback, float delay,
                         engine::Transform* parent, float circleSize, const engine::Sprite* icon);
    // Stops every animation without its ticks or final callback and returns all items to the pools,
    // hidden, where they are.
    void Clear();
    // Without an argument, the animator's own rectangle.
    void SetNextOrigin(engine::RectTransform* origin = nullptr);
    void SetNextDestination(engine::RectTransform* dest = nullptr);

    // The root canvas at or above `t`; `t` itself when there is none.
    static engine::Transform& FindRootCanvasTransform(engine::Transform& t);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // What one call animates, kept from the call to its ending step. Pooled like the items.
    struct Burst {
        std::vector<engine::Handle<ImageAnimationItem>> Items;
        engine::Handle<TextAnimatedItem> Text;
        Callback Tick;
        Callback Final;
        engine::Sequence Sequence;
        // The text's rise and fade run outside the sequence.
        engine::Tween TextRise;
        engine::Tween TextFade;
        bool InUse = false;
        bool Ticking = false;  // its tick callback is running: not to be reused meanwhile
    };

    // Set-up faults, each logged once.
    enum class Fault { NoOrigin, NoDestination, NoBaseItem, NoBaseText, Count };

    bool CanAnimate(const engine::RectTransform* origin, const engine::RectTransform* destination,
                    bool useText, bool useCurrency);
    void Report(Fault fault, const char* message);
    Burst& AcquireBurst(Callback tick, Callback finalCallback);
    void Release(Burst& burst);
    ImageAnimationItem& TakeItem();
    TextAnimatedItem& TakeText();
    void LaunchIcon(Burst& burst, engine::RectTransform& origin, engine::Transform& flightParent,
                    glm::vec2 size, const engine::Sprite* icon);
    void PrepareText(Burst& burst, int qty, engine::RectTransform& origin, engine::Transform& flightParent);
    void AnimateSingleCurrency(Burst& burst, const engine::RectTransform* destination, float delay);
    engine::Tween Scatter(engine::RectTransform& icon) const;
    // Icon k's flight from `takeOff` to `landing`, and the tick when it lands.
    static void InsertFlight(Burst& burst, ImageAnimationItem& item, int k, float takeOff, glm::vec3 landing);
    static void ShowText(Burst& burst);
    static void Tick(Burst& burst);
    // The ending step: items back to the pools and their resting layer, then the final callback.
    void Finish(Burst& burst);
    void Park(engine::Component& item) const;

    EditorReferences references;
    RingQueue<engine::Handle<ImageAnimationItem>> _readyItems;
    std::vector<engine::Handle<ImageAnimationItem>> _movingItems;
    RingQueue<engine::Handle<TextAnimatedItem>> _readyTexts;
    std::vector<engine::Handle<TextAnimatedItem>> _movingTexts;
    std::vector<engine::Sequence> _playingSequences;
    engine::Handle<engine::RectTransform> _nextOrigin;
    engine::Handle<engine::RectTransform> _nextDestination;
    float _circleSize = 0.0f;
    std::vector<std::unique_ptr<Burst>> _bursts;
    std::bitset<static_cast<std::size_t>(Fault::Count)> _reportedFaults;
};

}  // namespace offers
