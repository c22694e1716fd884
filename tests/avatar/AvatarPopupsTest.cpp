/*
 * Checks the two avatar popups: the one that changes the player's name and the one that sells a
 * locked part. Each popup is built on an inactive object, given its texts and icons, and only then
 * activated; the next frame runs its start step, which hides its window. The button and the unlock
 * popup are never handed to each other, yet a press on a locked part with a price opens the popup
 * for that part. Confirming then ends in a purchase or in a request for the currency shop, and the
 * tests read the balance, the lock and the recorded shop requests.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AvatarFixture.h"
#include "analytics/AnalyticsHelper.h"
#include "avatar/AvatarManager.h"
#include "avatar/AvatarPartEquipButton.h"
#include "avatar/ChangeNamePopup.h"
#include "avatar/UnlockPartPopup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "offers/ShopEvents.h"
#include "offers/ShopViewCategory.h"
#include "offers/VantorIAPManager.h"

using avatar::AvatarPartData;
using avatar::AvatarPartEquipButton;
using avatar::AvatarPartPrice;
using avatar::ChangeNamePopup;
using avatar::UnlockPartPopup;
using offers::VantorIAPManager;

namespace {

// Long enough for a closing popup to finish hiding; the tests run this long before they expect the
// window gone.
constexpr float HIDE_TIME = 0.35f;

class AvatarPopupsTest : public testing_support::AvatarFixture {
protected:
    template <class Window>
    Window& MakePopup(const char* name) {
        engine::GameObject& root = engine::GameObject::Create(name);
        // Inactive before the component is added, so the popup does not come to life until its
        // window and fields are set. The caller activates it.
        root.SetActive(false);
        Window& window = root.AddComponent<Window>();
        engine::GameObject& panel = engine::GameObject::Create("Window", &root.transform());
        engine::RectTransform::Of(panel);
        window.SetWindows(panel.AddComponent<engine::CanvasGroup>());
        return window;
    }
    // Looks at the inner panel and not at the popup's own object, which stays active while the
    // window is hidden.
    static bool Shown(const ui::UniquePopupWindowBase& window) {
        return window.Windows()->gameObject().ActiveSelf();
    }
    // The division is cut down to whole frames, so one more is added to cover at least the time
    // asked for.
    void Run(float seconds) { Frames(static_cast<int>(seconds / testing_support::FRAME) + 1); }
};

TEST_F(AvatarPopupsTest, NamePopupOpensOnTheStoredNameAndAnEmptyConfirmKeepsIt) {
    MakeStandardParts();
    Start();
    manager->SetPlayerName("Nova");
    ChangeNamePopup& popup = MakePopup<ChangeNamePopup>("NamePopup");
    engine::InputField& input =
        engine::GameObject::Create("Input", &popup.transform()).AddComponent<engine::InputField>();
    popup.SetNameInput(input);
    popup.gameObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(Shown(popup));  // hidden at start

    popup.Show(false);
    // The name was stored before the popup was even built, so the field is filled from the manager
    // and not from anything typed.
    EXPECT_EQ(input.GetText(), "Nova");
    // The popup closes as usual on an empty text, but the stored name survives.
    input.SetText("");
    popup.ValidateNameChangeAndClose();
    Run(HIDE_TIME);
    EXPECT_FALSE(Shown(popup));
    EXPECT_EQ(manager->GetPlayerName(), "Nova");
}

// A locked part's button shakes and offers its price; confirming pays and unlocks it when the
// balance allows, and otherwise sends the player to the currency shop and changes nothing.
class UnlockPartPopupTest : public AvatarPopupsTest {
protected:
    UnlockPartPopupTest() {
        // Records just the category of each request; the flag that comes with it is ignored.
        offers::ShopEvents::OnScrollShopCategory.Subscribe(
            this, [this](offers::ShopViewCategory category, bool) { shopAsked.push_back(category); });
    }
    ~UnlockPartPopupTest() override { offers::ShopEvents::OnScrollShopCategory.Unsubscribe(this); }

    // The order matters: the priced part joins the list before Start() hands it to the manager,
    // the popup gets its text and icons before it is activated, and the button comes last because
    // Initialize needs the part. The final frame runs the remaining start steps, so the popup is
    // hidden when a test begins.
    void Build(AvatarPartPrice price) {
        MakeStandardParts();
        // An Id per price: unlocks stay stored across the cases of a test.
        AvatarPartData* priced =
            Part("comet_" + std::to_string(static_cast<int>(price.Currency)), AvatarPart::Frame);
        priced->Price = price;
        part = priced;
        parts.push_back(part);
        Start();
        popup = &MakePopup<UnlockPartPopup>("UnlockPopup");
        priceText = &engine::GameObject::Create("Price", &popup->transform()).AddComponent<engine::Text>();
        popup->SetPriceText(*priceText);
        soft = &engine::GameObject::Create("Soft", &popup->transform());
        hard = &engine::GameObject::Create("Hard", &popup->transform());
        popup->SetCurrencyIcons(*soft, *hard);
        popup->gameObject().SetActive(true);
        engine::GameObject& buttonObject = engine::GameObject::Create("Part");
        button = &buttonObject.AddComponent<AvatarPartEquipButton>();
        button->LockIcon = engine::GameObject::Create("Lock", &buttonObject.transform());
        button->Initialize(part);
        Frames(1);
    }
    // Reads the same currency that the price is in, so one test body serves both.
    static int Balance(AvatarPartPrice::CurrencyType currency) {
        return currency == AvatarPartPrice::CurrencyType::Soft ? VantorIAPManager::GetSoft()
                                                               : VantorIAPManager::GetHard();
    }
    static void Earn(AvatarPartPrice::CurrencyType currency, int amount) {
        constexpr auto TYPE = analytics::AnalyticsHelper::CurrencyTransactionType::Gameplay;
        if (currency == AvatarPartPrice::CurrencyType::Soft)
            VantorIAPManager::EarnSoft(amount, "test", TYPE);
        else
            VantorIAPManager::EarnHard(amount, "test", TYPE);
    }

    const AvatarPartData* part = nullptr;
    UnlockPartPopup* popup = nullptr;
    engine::Text* priceText = nullptr;
    engine::GameObject* soft = nullptr;
    engine::GameObject* hard = nullptr;
    AvatarPartEquipButton* button = nullptr;
    std::vector<offers::ShopViewCategory> shopAsked;
};

TEST_F(UnlockPartPopupTest, ConfirmingWithEnoughCurrencyPaysUnlocksAndRemovesTheLock) {
    using Currency = AvatarPartPrice::CurrencyType;
    for (const Currency currency : {Currency::Soft, Currency::Hard}) {
        SCOPED_TRACE(static_cast<int>(currency));
        Build({currency, 1200});
        Earn(currency, 1500);
        // Taken after earning, and the later checks compare against it, so a balance the player
        // already had does not matter.
        const int before = Balance(currency);
        button->OnClicked();
        EXPECT_TRUE(Shown(*popup));
        EXPECT_EQ(popup->Part(), part);
        // Thousands are set apart by a space: 1200 is shown as "1 200".
        EXPECT_EQ(priceText->GetText(), "1 200");
        EXPECT_EQ(soft->ActiveSelf(), currency == Currency::Soft);
        EXPECT_EQ(hard->ActiveSelf(), currency == Currency::Hard);

        popup->Confirm();
        EXPECT_EQ(Balance(currency), before - 1200);
        EXPECT_TRUE(manager->IsUnlocked(part));
        // No frame has run since Confirm(), so the icon follows the unlock at once.
        EXPECT_FALSE(button->LockIcon->ActiveSelf());
        EXPECT_TRUE(shopAsked.empty());
        Run(HIDE_TIME);
        EXPECT_FALSE(Shown(*popup));

        // Paid once: a second confirm of the same offer spends nothing.
        popup->Confirm();
        EXPECT_EQ(Balance(currency), before - 1200);
        // The next round builds its own manager and popup. An old manager still registered would
        // make the new one remove itself, and an old popup could answer the press too.
        engine::GameObject::Destroy(manager->gameObject());
        engine::GameObject::Destroy(popup->gameObject());
        Frames(1);
    }
}

TEST_F(UnlockPartPopupTest, ConfirmingShortOfCurrencyOpensItsShopAndUnlocksNothing) {
    using Currency = AvatarPartPrice::CurrencyType;
    const std::vector<std::pair<Currency, offers::ShopViewCategory>> cases = {
        {Currency::Soft, offers::ShopViewCategory::Soft}, {Currency::Hard, offers::ShopViewCategory::Hard}};
    for (const auto& [currency, category] : cases) {
        SCOPED_TRACE(static_cast<int>(currency));
        // The list gathers requests for the whole test, so the second case would otherwise still
        // hold the first one's entry.
        shopAsked.clear();
        Build({currency, 1200});
        const int before = Balance(currency);
        // The case only means something while the balance is below the price, so the test stops
        // here if it is not.
        ASSERT_LT(before, 1200);
        button->OnClicked();
        popup->Confirm();
        EXPECT_EQ(shopAsked, std::vector<offers::ShopViewCategory>{category});
        EXPECT_EQ(Balance(currency), before);
        EXPECT_FALSE(manager->IsUnlocked(part));
        EXPECT_TRUE(button->LockIcon->ActiveSelf());
        Run(HIDE_TIME);
        // The popup closes after a refused purchase as well, so it does not stay open over the
        // shop.
        EXPECT_FALSE(Shown(*popup));
        engine::GameObject::Destroy(manager->gameObject());
        engine::GameObject::Destroy(popup->gameObject());
        Frames(1);
    }
}

TEST_F(UnlockPartPopupTest, ALockedPartWithoutAPriceOnlyShakes) {
    // An empty price counts as not set, so the press has nothing to offer and the popup is never
    // given a part.
    Build({});
    button->OnClicked();
    EXPECT_FALSE(Shown(*popup));
    EXPECT_EQ(popup->Part(), nullptr);
}

}  // namespace
