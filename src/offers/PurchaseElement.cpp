#include "offers/PurchaseElement.h"

#include <cstdint>

#include "data/DataManager.h"
#include "engine/format/NumberText.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "offers/PurchaseConfig.h"
#include "offers/VantorIAPManager.h"

namespace offers {

namespace {

void Write(const engine::Handle<engine::Text>& label, std::string_view value) {
    if (engine::Text* text = label.Get()) text->SetText(value);
}

// "+1 500". A label that shows nothing for this currency is blanked, unless it is the one the
// other currency writes too.
void WriteGrouped(const engine::Handle<engine::Text>& label, int quantity,
                  const engine::Handle<engine::Text>& other) {
    engine::Text* text = label.Get();
    if (!text) return;
    if (quantity > 0)
        text->SetText("+" + engine::NumberText::Grouped(quantity));
    else if (text != other.Get())
        text->SetText({});
}

void ShowAll(const std::vector<engine::Handle<engine::GameObject>>& objects, bool shown) {
    for (const engine::Handle<engine::GameObject>& handle : objects)
        if (engine::GameObject* object = handle.Get()) object->SetActive(shown);
}

void SetInteractable(const engine::Handle<engine::Button>& handle, bool interactable) {
    if (engine::Button* button = handle.Get()) button->SetInteractable(interactable);
}

const engine::Sprite& NoSprite() {
    static const engine::Sprite none;
    return none;
}

}  // namespace

void PurchaseElement::Awake() {
    if (const engine::Text* price = Price.Get()) {
        _initialColor = price->Color();
        _initialColor.a = 1.0f;
    }
}

void PurchaseElement::OnEnable() {
    data::DataManager::OnHardChanged.Subscribe<&PurchaseElement::Refresh>(this);
    data::DataManager::OnSoftChanged.Subscribe<&PurchaseElement::Refresh>(this);
}

void PurchaseElement::Start() {
    Refresh();
}

void PurchaseElement::OnDisable() {
    data::DataManager::OnHardChanged.Unsubscribe<&PurchaseElement::Refresh>(this);
    data::DataManager::OnSoftChanged.Unsubscribe<&PurchaseElement::Refresh>(this);
}

void PurchaseElement::OnClick() {
    // A once-only deal already taken (through another tile of it) is not handed out again.
    if (!Config || !Config->CanRepeatPurchase()) return;
    if (Config->CanPurchase()) {
        // The offer may call back after this tile is gone (a video outlives a scene) or shows
        // another offer: the continuations find the tile by handle and grant the deal paid for.
        const engine::Handle<PurchaseElement> self(this);
        const PurchaseConfig* paid = Config;
        Config->DoPurchase(
            [self, paid] {
                if (PurchaseElement* tile = self.Get()) tile->OnPurchaseDone(*paid);
            },
            [self] {
                if (PurchaseElement* tile = self.Get()) tile->OnSingleRVDone();
            },
            Placement);
    } else if (BackToShopWhenNotEnough) {
        Config->BackToCorrectShop();
    }
}

void PurchaseElement::SetConfig(const PurchaseConfig* config) {
    Config = config;
    Refresh();
}

void PurchaseElement::Refresh() {
    if (!Config) return;
    // Offers paid by videos are not sold on tiles; the tile is still filled in.
    if (Config->TransactionType() == PurchaseConfig::CurrencyTransactionType::RV)
        gameObject().SetActive(false);
    Write(Title, Config->Title);
    RefreshQuantities();
    RefreshPictures();
    // Within the int range whatever an offer made in code holds.
    Write(PercentOff, std::to_string(-static_cast<std::int64_t>(Config->PercentOff)) + "%");
    RefreshPrice();
    SetInteractable(PurchaseButton, BackToShopWhenNotEnough || Config->CanPurchase());
    RefreshCurrencyIcon();
    RefreshBoughtState();
}

void PurchaseElement::RefreshPrice() {
    if (!Config) return;
    if (engine::Text* price = Price.Get()) {
        price->SetText(Config->GetPrice());
        price->SetColor(Config->CanPurchase() ? _initialColor : CANNOT_PAY_COLOR);
    }
    Write(OldPrice, Config->GetOldPrice());
}

void PurchaseElement::RefreshQuantities() const {
    // Soft last: a label shared by both currencies shows the soft quantity.
    WriteGrouped(HardCurrencyQuantity, Config->HardQuantity, SoftCurrencyQuantity);
    WriteGrouped(SoftCurrencyQuantity, Config->SoftQuantity, HardCurrencyQuantity);
    if (Config->SkipItQuantity > 0)
        Write(SkipItCurrencyQuantity, "+" + std::to_string(Config->SkipItQuantity));
}

void PurchaseElement::RefreshPictures() {
    const engine::Sprite* picture = FindSprite(Config->Icon);
    if (!picture) return;
    for (const engine::Handle<engine::Image>& handle : Icon)
        if (engine::Image* image = handle.Get()) image->SetSprite(*picture);
}

void PurchaseElement::RefreshCurrencyIcon() {
    engine::Image* icon = CurrencyIcon.Get();
    if (!icon) return;
    const std::string& name = Config->GetPriceIcon();
    const engine::Sprite* sprite = FindSprite(name);
    // Without a library a named icon counts as present, so the tile reads the same headless.
    const bool shown = !name.empty() && (!sprite || sprite->Valid());
    if (shown && sprite) icon->SetSprite(*sprite);
    icon->gameObject().SetActive(shown);
}

void PurchaseElement::RefreshBoughtState() const {
    if (!Config->OnlyOnce) return;
    const bool bought = Config->AlreadyBought();
    ShowAll(PurchasedParent, bought);
    ShowAll(NonPurchasedParent, !bought);
    if (bought) SetInteractable(PurchaseButton, false);
}

void PurchaseElement::OnPurchaseDone(const PurchaseConfig& paid) {
    if (paid.OnlyOnce) paid.SetAlreadyBought(true);
    PlayFX(true);
    if (VantorIAPManager* manager = VantorIAPManager::Instance()) {
        manager->SetPlacement(Placement);
        manager->GiveRewards(paid);
    } else if (!_noManagerReported) {
        _noManagerReported = true;
        engine::Log::Error(std::string(NO_MANAGER_ERROR) + "; the rewards of \"" + paid.ID + "\" are lost",
                           "Offer tile '" + gameObject().Name() + "'");
    }
    Refresh();
}

void PurchaseElement::OnSingleRVDone() {
    PlayFX(true);
    Refresh();
}

void PurchaseElement::PlayFX(bool success) const {
    if (!success) return;
    if (PurchaseFX* fx = FX.Get()) fx->Play();
}

const engine::Sprite* PurchaseElement::FindSprite(std::string_view name) const {
    if (!_sprites) return nullptr;
    // An empty name is no picture, not a file to look for.
    return name.empty() ? &NoSprite() : &_sprites->Get(name);
}

}  // namespace offers
