/*
 * Offers a locked part for its price and, on confirmation, either spends the currency and unlocks
 * it or sends the player to the matching shop. Open stores the part that Confirm later acts on, so
 * a confirmation with no preceding Open just hides the popup. The balance is checked before
 * anything is spent.
 */
#include "avatar/UnlockPartPopup.h"

#include "avatar/AvatarManager.h"
#include "avatar/AvatarPartData.h"
#include "avatar/AvatarWindow.h"
#include "engine/format/NumberText.h"
#include "offers/ShopMenuOpener.h"
#include "offers/VantorIAPManager.h"

namespace avatar {

namespace {

using Currency = AvatarPartPrice::CurrencyType;

int Balance(Currency currency) {
    return currency == Currency::Soft ? offers::VantorIAPManager::GetSoft()
                                      : offers::VantorIAPManager::GetHard();
}

void Spend(const AvatarPartPrice& price) {
    if (price.Currency == Currency::Soft)
        offers::VantorIAPManager::SpendSoft(price.Amount, UnlockPartPopup::PLACEMENT);
    else
        offers::VantorIAPManager::SpendHard(price.Amount, UnlockPartPopup::PLACEMENT);
}

void ShowIf(const engine::Handle<engine::GameObject>& icon, bool shown) {
    if (engine::GameObject* object = icon.Get()) object->SetActive(shown);
}

}  // namespace

// Returns false and leaves the popup as it was for a null part or one without a price.
bool UnlockPartPopup::Open(const AvatarPartData* part) {
    if (!part || !part->Price.IsSet()) return false;
    _part = part;
    if (engine::Text* text = _priceText.Get()) text->SetText(engine::NumberText::Grouped(part->Price.Amount));
    ShowIf(_softIcon, part->Price.Currency == Currency::Soft);
    ShowIf(_hardIcon, part->Price.Currency == Currency::Hard);
    Show(false);
    return true;
}

void UnlockPartPopup::Confirm() {
    AvatarManager* manager = AvatarManager::Instance();
    const AvatarPartData* part = _part;
    // Cleared before any branch, so a second confirmation finds no part and cannot pay again.
    _part = nullptr;
    // A part unlocked meanwhile (another press, UnlockEverything) is not paid for twice.
    if (!manager || !part || manager->IsUnlocked(part)) {
        Hide(false);
        return;
    }
    // A price of 800 is met by a balance of 800, while 799 leads to the shop.
    if (Balance(part->Price.Currency) < part->Price.Amount) {
        OpenCurrencyShop(part->Price.Currency);
        return;
    }
    Spend(part->Price);
    manager->Unlock(part);
    Hide(false);
}

void UnlockPartPopup::Awake() {
    UniquePopupWindow::Awake();
    // A duplicate popup gets no opener.
    if (Instance() == this) _shopOpener = gameObject().AddComponent<offers::ShopMenuOpener>();
}

void UnlockPartPopup::OpenCurrencyShop(AvatarPartPrice::CurrencyType currency) {
    Hide(false);
    // The shop screen lies under the popups: the avatar window makes way too.
    if (AvatarWindow* window = AvatarWindow::Instance()) window->Hide(false);
    offers::ShopMenuOpener* opener = _shopOpener.Get();
    if (!opener) return;
    // Chosen before OnClicked, so the opener has the category of the currency that fell short.
    opener->Category =
        currency == Currency::Soft ? offers::ShopViewCategory::Soft : offers::ShopViewCategory::Hard;
    opener->OnClicked();
}

}  // namespace avatar
