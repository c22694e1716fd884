#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace offers {

// A currency's balance on screen, and a landing point of the reward fly-in. SoftCounter and
// HardCounter differ only in the currency they read and listen to. The text follows the balance
// from creation to destruction, enabled or not; only an enabled counter with RegisterAnim flies
// the icons of a granted reward, from the root canvas's pivot to AnimDestination.
//
// Wiring: the references are authored before the counter wakes; it needs a GenericRewardAnimator
// in the scene to fly icons.
class CurrencyCounter : public engine::Component {
public:
    static constexpr glm::vec2 ICON_SIZE{90.0f, 90.0f};
    static constexpr float SPREAD_RADIUS = 300.0f;
    static constexpr const char* NO_ANIMATOR_ERROR = "no GenericRewardAnimator in the loaded scenes";

    engine::Handle<engine::Text> QuantityText;
    // The counter is a landing point of the fly-in.
    bool RegisterAnim = false;
    // The currency's icon: the icons land on it and show its sprite.
    engine::Handle<engine::Image> AnimDestination;

    // The balance in plain decimal.
    void Refresh();

protected:
    // What tells the two currencies apart.
    struct Currency {
        int (*Balance)();
        engine::Event<>* Changed;
        engine::Event<int>* FlyIn;
    };

    explicit CurrencyCounter(const Currency& currency) : _currency(&currency) {}

    // `qty` icons fly to the counter; the balance has changed already.
    void FlyIcons(int qty);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const Currency* _currency;
    engine::Handle<engine::RectTransform> _animDestination;
    engine::Handle<engine::RectTransform> _animOrigin;
    bool _noAnimatorReported = false;
};

}  // namespace offers
