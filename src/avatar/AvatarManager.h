#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "avatar/AvatarPart.h"
#include "avatar/AvatarPartData.h"
#include "avatar/AvatarPictures.h"
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/events/Event.h"

namespace engine {
class Image;
class SpriteLibrary;
}  // namespace engine

namespace avatar {

// The avatar catalogue: which parts exist, which are unlocked and which is equipped in each
// category, and the player's display name, all kept in the preference store.
//
// Wiring: fill AllAvatarParts (AvatarPartData::LoadAll) and, with a renderer, SetSprites before the
// manager starts. Its start step validates the list and equips the saved and default parts; it
// runs before every other component's start step (ExecutionOrder), so the avatar icons and window
// read a ready catalogue. A second manager removes only its component.
class AvatarManager final : public engine::Component, public engine::Singleton<AvatarManager> {
public:
    using AvatarPart = avatar::AvatarPart;

    static constexpr const char* PP_PART_EQUIPPED_PREFIX = "Avatar_Part_Equipped_";
    static constexpr const char* PP_PART_UNLOCKED_PREFIX = "Avatar_Part_Unlocked_";
    static constexpr const char* PP_PLAYER_NAME = "Player_Name_Changed";
    static constexpr const char* DEFAULT_PLAYER_NAME = "Player name";

    static inline engine::Event<> OnAvatarChanged;
    static inline engine::Event<const AvatarPartData&> OnAvatarPartUnlocked;
    static inline engine::Event<const std::string&> OnPlayerNameChanged;

    // Authored; a null entry is an empty slot of the list. The parts must outlive the manager.
    std::vector<const AvatarPartData*> AllAvatarParts;

    // The valid parts in the order of AllAvatarParts, once the manager has started.
    const std::vector<const AvatarPartData*>& AvatarPartList() const { return _avatarPartList; }

    bool IsUnlocked(const AvatarPartData* part) const;
    void Unlock(const AvatarPartData* part);
    void UnlockEverything();
    // True when the part became the equipped one of its category.
    bool Equip(const AvatarPartData* part, bool sendChangedEvent);
    bool HasPartEquipped(AvatarPart category) const;
    const AvatarPartData* GetEquippedPart(AvatarPart category) const;
    std::string GetPlayerName() const;
    void SetPlayerName(const std::string& playerName);

    void SetSprites(engine::SpriteLibrary* sprites) { _pictures.SetSprites(sprites); }
    // `image` shows the part's picture tinted with its colour (a placeholder when it has none).
    void ShowPicture(engine::Image& image, const AvatarPartData& part) const { _pictures.Show(image, part); }
    // ...once drawn, a picture per frame (see AvatarPictures::ShowSoon).
    void ShowPictureSoon(engine::Image& image, const AvatarPartData& part) {
        _pictures.ShowSoon(image, part);
    }

    int ExecutionOrder() const override { return START_ORDER; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override { _pictures.Pump(); }

private:
    static constexpr int START_ORDER = -50;

    void Initialize();
    void EquipSavedParts();
    void EquipDefaultParts();
    bool IsValid(const AvatarPartData* part) const;

    std::string Context() const;
    static std::string EquippedKey(AvatarPart category);
    static std::string UnlockedKey(const AvatarPartData& part);

    std::map<std::string, const AvatarPartData*, std::less<>> _validAvatarParts;
    // In the order the defaults were found.
    std::vector<std::pair<AvatarPart, const AvatarPartData*>> _defaultEquippedParts;
    std::map<AvatarPart, const AvatarPartData*> _equippedParts;
    std::vector<const AvatarPartData*> _avatarPartList;
    std::string _defaultPlayerName = DEFAULT_PLAYER_NAME;
    AvatarPictures _pictures;
    bool _registered = false;  // false for a duplicate, which removes itself
};

}  // namespace avatar
