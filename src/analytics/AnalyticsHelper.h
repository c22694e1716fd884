#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "analytics/NamedEnumValue.h"
#include "analytics/Orvesh.h"
#include "analytics/VantorPackagesGlimmBridge.h"
#include "engine/events/Event.h"

namespace analytics {

// The game's analytics facade: turns currency movements and game starts and ends into bridge
// calls, with the player's levels and currency figures from the currency store.
class AnalyticsHelper {
public:
    // Where a currency movement happened.
    enum class PlacementEnum {
        Default = 0,
        Chest = 1,
        CardUpgrade = 2,
        WinMenu = 3,
        Shop = 4,
        ChestInfoPopup = 5,
        Victory = 6
    };
    // How it was earned or spent (RV: through a rewarded video).
    enum class CurrencyTransactionType { Gameplay = 0, RV = 1 };

    // A game-finished report is refused by the service beyond this many properties; it is still sent.
    static constexpr size_t MAX_GAME_FINISHED_PROPERTIES = 32;
    static constexpr const char* TOO_MANY_PROPERTIES_ERROR = "Too much parameters in GameFinished event !";

    // Raised after a game start was reported.
    static inline engine::Event<> GameStartedEvent;
    // Raised before a game end is reported, so that listeners can add properties.
    static inline engine::Event<Orvesh::EventProperties&> GameFinishedEvent;

    static void OnGameStarted();
    static void OnGameFinished(bool win, int score);
    // `placement` names a placement, case ignored (or gives its value in decimal); an unknown one is
    // logged and counted as Default.
    static void TrackCurrencyTransaction(int currencyAmount, std::string_view placement,
                                         CurrencyTransactionType currencyTransactionType,
                                         VantorPackagesGlimmBridge::ItemTypeBridge currencyEnum);
    static void TrackCurrencyTransaction(int currencyAmount, PlacementEnum placement,
                                         CurrencyTransactionType currencyTransactionType,
                                         VantorPackagesGlimmBridge::ItemTypeBridge currencyEnum);

    static std::optional<PlacementEnum> ParsePlacement(std::string_view text);
    // The name as the service records it; a value that names no placement gives its decimal text.
    static NamedEnumValue Named(PlacementEnum placement);
    static NamedEnumValue Named(CurrencyTransactionType type);
};

}  // namespace analytics
