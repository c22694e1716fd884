#include "data/DataManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/context/PerEngine.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"

namespace data {

namespace {

std::string DrawPseudoDefault() {
    return DataManager::PSEUDO_PREFIX + std::to_string(engine::Random::Shared().Range(
                                            DataManager::PSEUDO_MIN, DataManager::PSEUDO_MAX_EXCLUSIVE));
}

template <engine::Event<>& Changed>
void Raise() {
    Changed.RaiseIfListened();
}

int Saturated(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Made in this order; none reads the preference store until it is first read.
struct DataManager::Store {
    SavedInt Soft{SOFT_KEY, 0, true, &Raise<OnSoftChanged>};
    SavedInt Hard{HARD_KEY, 0, true, &Raise<OnHardChanged>};
    SavedInt SpentSoft{SPENT_SOFT_KEY, 0, true, [] {}};
    SavedInt SpentHard{SPENT_HARD_KEY, 0, true, [] {}};
    SavedInt GameplayLevel{GAMEPLAY_LEVEL_KEY, 0, true, &Raise<OnGameplayLevelChanged>};
    SavedInt PlayerLevel{PLAYER_LEVEL_KEY, 0, true, &Raise<OnPlayerLevelChanged>};
    std::string PseudoDefault = DrawPseudoDefault();
    SavedString Pseudo{PSEUDO_KEY, PseudoDefault, true};
    SavedBool EnableMusic{ENABLE_MUSIC_KEY, true, true, &Raise<OnEnableMusicChanged>};
    SavedBool EnableSFX{ENABLE_SFX_KEY, true, true, &Raise<OnEnableSFXChanged>};
    SavedBool EnableHaptic{ENABLE_HAPTIC_KEY, true, true, &Raise<OnEnableHapticChanged>};
};

DataManager::Store& DataManager::CurrentStore() {
    static engine::PerEngine<Store> store;
    return store.Get();
}

SavedInt& DataManager::SpentSoft() {
    return CurrentStore().SpentSoft;
}
SavedInt& DataManager::SpentHard() {
    return CurrentStore().SpentHard;
}
SavedInt& DataManager::GameplayLevel() {
    return CurrentStore().GameplayLevel;
}
SavedInt& DataManager::PlayerLevel() {
    return CurrentStore().PlayerLevel;
}
SavedString& DataManager::Pseudo() {
    return CurrentStore().Pseudo;
}
SavedBool& DataManager::EnableMusic() {
    return CurrentStore().EnableMusic;
}
SavedBool& DataManager::EnableSFX() {
    return CurrentStore().EnableSFX;
}
SavedBool& DataManager::EnableHaptic() {
    return CurrentStore().EnableHaptic;
}

int DataManager::Soft() {
    return CurrentStore().Soft.Value();
}
int DataManager::Hard() {
    return CurrentStore().Hard.Value();
}

void DataManager::AddSoft(int amount, std::string_view source, TransactionType type) {
    Store& store = CurrentStore();
    const int moved = Move(store.Soft, store.SpentSoft, amount);
    analytics::AnalyticsHelper::TrackCurrencyTransaction(
        moved, source, type, analytics::VantorPackagesGlimmBridge::ItemTypeBridge::soft_currency);
}

void DataManager::AddHard(int amount, std::string_view source, TransactionType type) {
    Store& store = CurrentStore();
    const int moved = Move(store.Hard, store.SpentHard, amount);
    analytics::AnalyticsHelper::TrackCurrencyTransaction(
        moved, source, type, analytics::VantorPackagesGlimmBridge::ItemTypeBridge::hard_currency);
}

// The balance is assigned even for a movement of 0, so its change event is raised every time. A
// negative balance, which only a damaged file can hold, counts as 0, so an earning is never lost
// to it. The file is written at once: a purchase or a reward must survive a kill right after it.
int DataManager::Move(SavedInt& balance, SavedInt& spent, int amount) {
    const std::int64_t before = std::max(balance.Value(), 0);
    const std::int64_t after = std::clamp<std::int64_t>(before + amount, 0, std::numeric_limits<int>::max());
    const int moved = static_cast<int>(after - before);
    balance.SetValue(static_cast<int>(after));
    if (moved < 0) spent.SetValue(Saturated(std::int64_t{spent.Value()} + moved));
    engine::Prefs::Current().Save();
    return moved;
}

}  // namespace data
