/*
 * Fills the ship and weapon lists, from the scene or from the resource folders, and strikes out
 * entries whose names cannot serve as identities. Awake picks the source; both paths end in
 * Validate, which passes the two lists through one filter with a shared set of names and then sets
 * the error text that IsUsable tests. Ships are filtered first, so a weapon gives way when a ship
 * already has its name.
 */
#include "game/ResourcesManager.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "analytics/AnalyticsStorageHelper.h"
#include "data/DataManager.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "game/GameManager.h"
#include "game/HapticsManager.h"
#include "game/SettingsManager.h"
#include "game/ShipTemplate.h"
#include "game/WeaponTemplate.h"

namespace game {

namespace {

// Keys the game stores its own state under; an item named like one would overwrite it with its
// ownership marker.
std::vector<std::string> ReservedKeys() {
    std::vector<std::string> keys;
    for (const std::string_view key : {GameManager::FIRST_PLAY_KEY, GameManager::GOLD_KEY,
                                       GameManager::TOTAL_GOLD_KEY, SettingsManager::SELECTED_PROFILE_KEY,
                                       SettingsManager::PLAYER_NAME_KEY, HapticsManager::HAPTICS_ENABLED_KEY,
                                       HapticsManager::INIT_HAPTICS_KEY, GameManager::COMPLETED_TUTO_KEY,
                                       std::string_view(analytics::AnalyticsStorageHelper::GAME_COUNT_KEY)})
        keys.emplace_back(key);
    keys.insert(keys.end(), data::DataManager::KEYS.begin(), data::DataManager::KEYS.end());
    // Profiles count from 1, so with PROFILE_COUNT at 2 the three prefixes add six keys.
    for (const std::string_view prefix :
         {GameManager::SELECTED_SHIP_PREFIX, GameManager::WEAPON_A_PREFIX, GameManager::WEAPON_B_PREFIX})
        for (int profile = 1; profile <= SettingsManager::PROFILE_COUNT; ++profile)
            keys.push_back(GameManager::ProfileKey(prefix, profile));
    return keys;
}

bool Reserved(std::string_view name) {
    // Built on the first call and kept, so the key list is assembled once however many entries are
    // checked.
    static const std::vector<std::string> KEYS = ReservedKeys();
    return std::find(KEYS.begin(), KEYS.end(), name) != KEYS.end();
}

// Keeps the first entry of each display name, in order; `names` is shared by both lists because
// ships and weapons share one key space.
template <class Entry, class NameOf>
void KeepUnique(std::vector<const Entry*>& entries, std::set<std::string, std::less<>>& names,
                std::string_view folder, NameOf nameOf) {
    std::erase_if(entries, [&](const Entry* entry) {
        // Null entries go without an error line, as they have no name or root to report.
        if (!entry) return true;
        const std::string& name = nameOf(entry->Data());
        // The order of the tests matters: insert runs only for a name that passed the first two,
        // so an empty or reserved name never enters the set.
        const char* fault = name.empty()                 ? "is empty"
                            : Reserved(name)             ? "is a reserved preference key"
                            : !names.insert(name).second ? "repeats an earlier entry"
                                                         : nullptr;
        if (!fault) return false;
        engine::Log::Error(std::string(folder) + "/" + entry->Root().Name + ".json: display name \"" + name +
                           "\" " + fault + "; entry left out");
        return true;
    });
}

}  // namespace

void ResourcesManager::Awake() {
    if (!RegisterInstance(*this)) return;
    if (_loaded) return;  // the scene filled and checked the lists already
    if (Ships.empty() && Weapons.empty())
        LoadFromFolders(engine::Resources::Current());
    else
        Validate();
}

const ResourcesManager::WeaponEntry* ResourcesManager::FindWeapon(std::string_view name) const {
    if (name.empty()) return nullptr;
    // Entries are dereferenced unchecked, which relies on Validate having removed the nulls.
    for (const WeaponEntry* weapon : Weapons)
        if (weapon->Data().DisplayName == name) return weapon;
    return nullptr;
}

void ResourcesManager::LoadFromFolders(engine::Resources& resources) {
    Ships = resources.LoadAll<ShipEntry>(SHIPS_FOLDER);
    Weapons = resources.LoadAll<WeaponEntry>(WEAPONS_FOLDER);
    // Lets a later Awake return early instead of loading or checking again.
    _loaded = true;
    Validate();
}

void ResourcesManager::Validate() {
    std::set<std::string, std::less<>> names;
    KeepUnique(Ships, names, SHIPS_FOLDER,
               [](const ShipTemplate& ship) -> const std::string& { return ship.displayName; });
    KeepUnique(Weapons, names, WEAPONS_FOLDER,
               [](const WeaponTemplate& weapon) -> const std::string& { return weapon.DisplayName; });
    // Cleared first so that a repeated call reflects the present lists. If both are empty, only
    // the missing ship is reported.
    _error.clear();
    if (Ships.empty())
        _error = "the catalogue has no ship (folder \"" + std::string(SHIPS_FOLDER) +
                 "\"): a new player needs one";
    else if (Weapons.empty())
        _error = "the catalogue has no weapon (folder \"" + std::string(WEAPONS_FOLDER) +
                 "\"): a new player needs one";
    if (!_error.empty()) engine::Log::Error(_error, "ResourcesManager");
}

}  // namespace game
