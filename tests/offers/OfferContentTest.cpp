/*
 * Checks the offers shipped with the game: that each loads without a logged error, has a usable
 * picture and its own ID, and, if it can be bought only once, remembers that under a key nothing
 * else uses. The offers come from the fixture's engine and are sorted into kinds by their dynamic
 * type. For the key check, the names stored by the rest of the game are first gathered into one
 * set, including those of ships and weapons.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_render.h>

#include "ads/KyFSDisplayConditions.h"
#include "analytics/AnalyticsStorageHelper.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/platform/SdlDeleter.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Resources.h"
#include "game/GameInfo.h"
#include "game/GameManager.h"
#include "game/HapticsManager.h"
#include "game/ResourcesManager.h"
#include "game/SettingsManager.h"
#include "game/ShipTemplate.h"
#include "game/WeaponTemplate.h"
#include "offers/FreePurchaseConfig.h"
#include "offers/HardPurchaseConfig.h"
#include "offers/PurchaseConfig.h"
#include "offers/RVPurchaseConfig.h"
#include "offers/SoftPurchaseConfig.h"
#include "support/EngineFixture.h"

namespace offers_test {
namespace {

using offers::PurchaseConfig;

// The shipped offers, over the game's own resources.
class OfferContentTest : public testing_support::EngineFixture {
protected:
    std::vector<const PurchaseConfig*> LoadOffers() { return PurchaseConfig::LoadAll(engine.GetResources()); }

    // Picks the offers of one kind and keeps their order. dynamic_cast gives null for other kinds,
    // and a class derived from Kind would be counted as well.
    template <class Kind>
    static std::vector<const Kind*> OfKind(const std::vector<const PurchaseConfig*>& offers) {
        std::vector<const Kind*> found;
        for (const PurchaseConfig* offer : offers)
            if (const auto* kind = dynamic_cast<const Kind*>(offer)) found.push_back(kind);
        return found;
    }

    // Every key the rest of the game stores, and the prefixes of its per-item and per-profile keys.
    std::set<std::string, std::less<>> GameKeys() {
        using game::GameManager;
        // The comparator std::less<> lets the set be searched with a string_view without building
        // a string first.
        std::set<std::string, std::less<>> keys(data::DataManager::KEYS.begin(),
                                                data::DataManager::KEYS.end());
        for (const std::string_view key :
             {GameManager::FIRST_PLAY_KEY, GameManager::GOLD_KEY, GameManager::TOTAL_GOLD_KEY,
              GameManager::COMPLETED_TUTO_KEY, game::SettingsManager::SELECTED_PROFILE_KEY,
              game::SettingsManager::PLAYER_NAME_KEY, game::HapticsManager::HAPTICS_ENABLED_KEY,
              game::HapticsManager::INIT_HAPTICS_KEY,
              std::string_view(analytics::AnalyticsStorageHelper::GAME_COUNT_KEY),
              std::string_view(ads::KyFSDisplayConditions::PREFS_FIRST_APP_LAUNCH)})
            keys.emplace(key);
        // Profiles are numbered from 1 up to and including PROFILE_COUNT, and each prefix gives
        // one key per profile. Starting at 0 would miss the last profile's keys.
        for (const std::string_view prefix :
             {GameManager::SELECTED_SHIP_PREFIX, GameManager::WEAPON_A_PREFIX, GameManager::WEAPON_B_PREFIX})
            for (int profile = 1; profile <= game::SettingsManager::PROFILE_COUNT; ++profile)
                keys.insert(GameManager::ProfileKey(prefix, profile));
        // Owning an item stores 1 under its display name.
        auto& catalogue = engine::GameObject::Create("Catalogue").AddComponent<game::ResourcesManager>();
        // The lists are read right after the component is added, so it has to fill them by then.
        // If they were empty, a clash between an offer's key and an item's name would go
        // unnoticed.
        for (const auto* ship : catalogue.Ships) keys.insert(ship->Data().displayName);
        for (const auto* weapon : catalogue.Weapons) keys.insert(weapon->Data().DisplayName);
        return keys;
    }
};

TEST_F(OfferContentTest, EveryOfferLoadsWithItsPicture) {
    // A tiny surface is enough, as sprites need a renderer to load but nothing is drawn. It is
    // declared before the renderer, and that before the sprites, so they are destroyed in the
    // reverse order and none outlives what it uses.
    engine::SdlPtr<SDL_Surface> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_XRGB8888)};
    engine::SdlPtr<SDL_Renderer> renderer{SDL_CreateSoftwareRenderer(surface.get())};
    engine::SpriteLibrary sprites(renderer.get(), game::GameInfo::ResourcesFolder());
    engine::LogCapture log;

    const std::vector<const PurchaseConfig*> offers = LoadOffers();
    EXPECT_GE(offers.size(), 10u);
    EXPECT_FALSE(OfKind<offers::FreePurchaseConfig>(offers).empty());
    EXPECT_FALSE(OfKind<offers::SoftPurchaseConfig>(offers).empty());
    EXPECT_FALSE(OfKind<offers::HardPurchaseConfig>(offers).empty());
    EXPECT_FALSE(OfKind<offers::RVPurchaseConfig>(offers).empty());
    for (const auto* hard : OfKind<offers::HardPurchaseConfig>(offers))
        EXPECT_GT(hard->PercentOff, 0) << hard->Path() << ": a hard pack shows an old price";

    // insert().second is false for an ID already seen, so the second of two offers sharing one is
    // the offer reported.
    std::set<std::string> ids;
    for (const PurchaseConfig* offer : offers) {
        SCOPED_TRACE(offer->Path());
        EXPECT_TRUE(ids.insert(offer->ID).second) << "IDs key the videos' progress and the deal events";
        EXPECT_FALSE(offer->Title.empty());
        // Asserted because the name is used for the lookup on the next line; likewise the sprite
        // must be valid before its size is read.
        ASSERT_FALSE(offer->Icon.empty());
        const engine::Sprite& picture = sprites.Get(offer->Icon);
        ASSERT_TRUE(picture.Valid());
        EXPECT_GE(picture.Size().x, 100.0f);
    }
    // The capture covers both the offers and their pictures. The message after << is evaluated
    // only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().Message;
}

TEST_F(OfferContentTest, OnceOnlyOffersRememberThemselvesUnderKeysOfTheirOwn) {
    const std::set<std::string, std::less<>> gameKeys = GameKeys();
    std::set<std::string> flags;
    for (const PurchaseConfig* offer : LoadOffers()) {
        // Offers that can be bought repeatedly are skipped and may have no key.
        if (!offer->OnlyOnce) continue;
        SCOPED_TRACE(offer->Path());
        EXPECT_FALSE(offer->PlayerPref.empty()) << "a once-only offer without a key could be bought again";
        // A shared key would mix two meanings: buying the offer could overwrite a saved value such
        // as the gold, or an owned ship could make the offer look bought.
        EXPECT_FALSE(gameKeys.contains(offer->PlayerPref));
        EXPECT_TRUE(flags.insert(offer->PlayerPref).second) << "one flag per offer";
    }
    // Guards against a loop that checked nothing: if no offer were marked once-only, the
    // expectations above would not run at all.
    EXPECT_GE(flags.size(), 2u);
}

}  // namespace
}  // namespace offers_test
