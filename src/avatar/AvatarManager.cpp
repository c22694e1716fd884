/*
 * Builds a catalogue of parts keyed by Id from the authored list, then answers unlock, equip and
 * name requests from it and the preference store. The start step depends on its order: validation
 * fills the catalogue, saved ids are looked up in it, and defaults go only to categories still
 * empty. Later changes are written to the store before their event is raised, so a listener that
 * reads back sees the new state.
 */
#include "avatar/AvatarManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace avatar {

namespace {

constexpr AvatarPart CATEGORIES[] = {AvatarPart::Portrait, AvatarPart::Frame};

bool IsBlank(std::string_view text) {
    // Taken as unsigned char because std::isspace is undefined for negative values, which UTF-8
    // bytes can be in a plain char. Empty text counts as blank too.
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// The catalogue is empty until the start step, so before it even a part unlocked by default reads
// as locked.
bool AvatarManager::IsUnlocked(const AvatarPartData* part) const {
    if (!IsValid(part)) return false;
    return part->IsUnlockedByDefault || engine::Prefs::Current().GetInt(UnlockedKey(*part), 0) == 1;
}

void AvatarManager::Unlock(const AvatarPartData* part) {
    // A part that is already unlocked causes no second save and no second event.
    if (!IsValid(part) || IsUnlocked(part)) return;
    engine::Prefs& store = engine::Prefs::Current();
    store.SetInt(UnlockedKey(*part), 1);
    // Written at once: an unlock is usually paid for, and the currency store saves its spending.
    store.Save();
    OnAvatarPartUnlocked.Raise(*part);
}

// Each part goes through Unlock, so every newly unlocked one is saved and announced separately.
void AvatarManager::UnlockEverything() {
    for (const AvatarPartData* part : _avatarPartList) Unlock(part);
}

bool AvatarManager::Equip(const AvatarPartData* part, bool sendChangedEvent) {
    // This also turns away null and parts outside the catalogue, so the next line can dereference
    // the pointer.
    if (!IsUnlocked(part)) return false;
    const AvatarPartData* equipped = GetEquippedPart(part->PartCategory);
    // Equipping the same Id again returns false, with no write and no event.
    if (equipped && equipped->Id == part->Id) return false;
    _equippedParts[part->PartCategory] = part;
    engine::Prefs::Current().SetString(EquippedKey(part->PartCategory), part->Id);
    if (sendChangedEvent) OnAvatarChanged.Raise();
    return true;
}

bool AvatarManager::HasPartEquipped(AvatarPart category) const {
    return _equippedParts.contains(category);
}

const AvatarPartData* AvatarManager::GetEquippedPart(AvatarPart category) const {
    const auto it = _equippedParts.find(category);
    return it == _equippedParts.end() ? nullptr : it->second;
}

std::string AvatarManager::GetPlayerName() const {
    const engine::Prefs& store = engine::Prefs::Current();
    return store.HasKey(PP_PLAYER_NAME) ? store.GetString(PP_PLAYER_NAME) : _defaultPlayerName;
}

void AvatarManager::SetPlayerName(const std::string& playerName) {
    // A blank name is dropped whole: the stored name stays and no event is raised.
    if (IsBlank(playerName)) return;
    engine::Prefs::Current().SetString(PP_PLAYER_NAME, playerName);
    OnPlayerNameChanged.Raise(playerName);
}

void AvatarManager::Awake() {
    _registered = RegisterInstance(*this, Duplicate::DestroyComponent);
}

void AvatarManager::Start() {
    // A duplicate must not read the store or equip parts of its own.
    if (!_registered) return;
    Initialize();
    EquipSavedParts();
    EquipDefaultParts();
}

void AvatarManager::Initialize() {
    for (const AvatarPartData* part : AllAvatarParts) {
        if (!part) {
            engine::Log::Error("Found empty AvatarPartData in the 'AllAvatarParts' list", Context());
            continue;
        }
        if (IsBlank(part->Id)) {
            engine::Log::Error("Found AvatarPartData '" + part->ToString() +
                               "' with missing Id, ignoring it");
            continue;
        }
        // The first part with an Id wins: ids a, b, a leave a and b in the list, in that order.
        if (_validAvatarParts.contains(part->Id)) {
            engine::Log::Error("Found AvatarPartData '" + part->ToString() + "' with duplicate Id '" +
                               part->Id + "', ignoring it");
            continue;
        }
        _validAvatarParts.emplace(part->Id, part);
        _avatarPartList.push_back(part);
        if (!part->IsEquippedByDefault) continue;
        // The first default found for a category is kept. A later one stays in the catalogue and
        // can still be equipped by choice.
        const bool hasDefault = std::ranges::any_of(
            _defaultEquippedParts, [part](const auto& entry) { return entry.first == part->PartCategory; });
        if (hasDefault)
            engine::Log::Error("Found multiple default AvatarPartData for category '" +
                               ToString(part->PartCategory) + "', ignoring '" + part->Id + "'");
        else
            _defaultEquippedParts.emplace_back(part->PartCategory, part);
    }
}

void AvatarManager::EquipSavedParts() {
    engine::Prefs& store = engine::Prefs::Current();
    for (const AvatarPart category : CATEGORIES) {
        const std::string key = EquippedKey(category);
        const std::string id = store.GetString(key);
        if (IsBlank(id)) continue;
        const auto found = _validAvatarParts.find(id);
        if (found == _validAvatarParts.end()) {
            engine::Log::Error("Trying to equip missing AvatarPartData with Id '" + id + "', ignoring it");
            // The stale id is forgotten and the category stays out of _equippedParts, so
            // EquipDefaultParts can fill it.
            store.DeleteKey(key);
            continue;
        }
        const AvatarPartData* part = found->second;
        if (!IsValid(part)) {
            engine::Log::Error("Trying to equip invalid AvatarPartData '" + part->ToString() + "' with Id '" +
                               id + "', ignoring it");
            store.DeleteKey(key);
        } else if (IsUnlocked(part)) {
            // Under the part's own category: a key may name a part of the other one.
            _equippedParts[part->PartCategory] = part;
            engine::Log::Info("Equip Avatar saved part: " + std::to_string(static_cast<int>(category)) + " " +
                              ToString(category) + ": " + part->ToString());
        } else {
            engine::Log::Error("Trying to equip locked AvatarPartData '" + part->ToString() + "' with Id '" +
                               id + "', ignoring it");
            store.DeleteKey(key);
        }
    }
}

// Equip applies its lock test here too, so a default that is still locked leaves its category
// empty. No event is raised, since the icons read the result in their own, later start step.
void AvatarManager::EquipDefaultParts() {
    for (const auto& [category, part] : _defaultEquippedParts)
        if (!HasPartEquipped(category)) Equip(part, false);
}

// Membership goes by Id, not by address.
bool AvatarManager::IsValid(const AvatarPartData* part) const {
    return part && !IsBlank(part->Id) && _validAvatarParts.contains(part->Id);
}

std::string AvatarManager::Context() const {
    return "AvatarManager '" + gameObject().Name() + "'";
}

// The number, not the name, goes into the key: Frame gives "Avatar_Part_Equipped_2".
std::string AvatarManager::EquippedKey(AvatarPart category) {
    return PP_PART_EQUIPPED_PREFIX + std::to_string(static_cast<int>(category));
}

// The Id is part of the key, so changing a part's Id makes its stored unlock unreachable.
std::string AvatarManager::UnlockedKey(const AvatarPartData& part) {
    return PP_PART_UNLOCKED_PREFIX + part.Id;
}

}  // namespace avatar
