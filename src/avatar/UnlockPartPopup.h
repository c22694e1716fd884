#pragma once
#include "avatar/AvatarPartPrice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "offers/ShopMenuOpener.h"
#include "ui/UniquePopupWindow.h"

namespace avatar {

struct AvatarPartData;

// The small confirm panel of a locked avatar part: it shows the price, and its confirm control
// pays it and unlocks the part; short of that currency it opens the currency shop on the matching
// category instead (closing itself and the avatar window) and unlocks nothing.
//
// Wiring: the base's groups; SetPriceText (shows the amount), SetCurrencyIcons (one object per
// currency, the matching one shown); the confirm control's OnClick bound to Confirm, a cancel
// control's to Cancel. It starts hidden; a locked part's button opens it.
class UnlockPartPopup final : public ui::UniquePopupWindow<UnlockPartPopup> {
public:
    static constexpr const char* PLACEMENT = "Shop";

    void SetPriceText(engine::Text& text) { _priceText = text; }
    void SetCurrencyIcons(engine::GameObject& soft, engine::GameObject& hard) {
        _softIcon = soft;
        _hardIcon = hard;
    }

    // Shows the part's price; false (and nothing shown) for a part without one.
    bool Open(const AvatarPartData* part);
    void Confirm();
    void Cancel() { Hide(false); }

    // The part on offer, or none.
    const AvatarPartData* Part() const { return _part; }

protected:
    void Awake() override;
    void Start() override { HideAtStart(); }

private:
    void OpenCurrencyShop(AvatarPartPrice::CurrencyType currency);

    engine::Handle<engine::Text> _priceText;
    engine::Handle<engine::GameObject> _softIcon;
    engine::Handle<engine::GameObject> _hardIcon;
    const AvatarPartData* _part = nullptr;
    // Opens the shop screen the way the currency counters' "+" does.
    engine::Handle<offers::ShopMenuOpener> _shopOpener;
};

}  // namespace avatar
