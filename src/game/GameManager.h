#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/platform/HapticPreset.h"
#include "engine/render/TrailRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ResourcesManager.h"

namespace engine {
class Prefs;
}

namespace game {

class PlayerTouchArea;
class Popup;
class PseudoPool;
class Ship;

// The hub of the duel: starts a match (single-player or versus), runs its start and end
// sequences, keeps the match timer, moves the target markers for the touch pads, and owns the
// player's gold, ownership and profile selections in the preference store.
class GameManager final : public engine::Component, public engine::Singleton<GameManager> {
public:
    static constexpr std::string_view FIRST_PLAY_KEY = "FirstPlay";
    static constexpr std::string_view GOLD_KEY = "Gold";
    static constexpr std::string_view TOTAL_GOLD_KEY = "TotalGold";
    static constexpr std::string_view COMPLETED_TUTO_KEY = "CompletedTuto";
    // Per-profile keys: the prefix followed by the profile number ("SelectedShip1", "WeaponB2").
    static constexpr std::string_view SELECTED_SHIP_PREFIX = "SelectedShip";
    static constexpr std::string_view WEAPON_A_PREFIX = "WeaponA";
    static constexpr std::string_view WEAPON_B_PREFIX = "WeaponB";
    static constexpr int STARTING_GOLD = 200;
    static constexpr int DEBUG_GOLD = 100000;
    static constexpr float GOLD_ROLL_SECONDS = 0.6f;
    static constexpr float DEBUG_HOLD_SECONDS = 10.0f;
    static constexpr float MIN_AI_LEVEL = 0.1f;
    static constexpr float MAX_AI_LEVEL = 1.0f;

    // Scene references, set by the scene's wiring.
    engine::Handle<Ship> PlayerShip;  // the current match's ships, set by the start sequence
    engine::Handle<Ship> EnemyShip;
    engine::Handle<engine::Transform> PlayerShipTarget;
    engine::Handle<engine::Transform> EnemyShipTarget;
    engine::Handle<PlayerTouchArea> P2TouchArea;
    engine::Handle<engine::Text> P1LifeText;
    engine::Handle<engine::Text> P2LifeText;
    // Mode of the current (or last) match.
    bool VersusMode = false;

    // Raised once per match when the end sequence has finished with the explosion: whether the
    // player (player 1 in versus) won, the match time, the player's life percent left and the
    // percent of the enemy's life taken. The result popup listens here.
    engine::Event<bool, float, float, float> OnMatchResult;

    void SetMenuUI(engine::GameObject* object) { menuUI = object; }
    void SetIngameUI(engine::GameObject* object) { ingameUI = object; }
    void SetNavBar(engine::GameObject* object) { navBar = object; }
    void SetGoldUI(engine::GameObject* object) { goldUI = object; }
    void SetGoldCounter(engine::Text* text) { goldCounter = text; }
    void SetDefaultShip(const ResourcesManager::ShipEntry* ship) { defaultShip = ship; }
    void SetTutoHand(engine::GameObject* object) { tutoHand = object; }
    void SetTutoHandTrail(engine::TrailRenderer* trail) { tutoHandTrail = trail; }
    void SetPseudoPool(const PseudoPool* pool) { pseudoPool = pool; }
    void SetIngameUIScreen(engine::Image* image) { ingameUIScreen = image; }
    void SetVsScreen(engine::GameObject* object) { vsScreen = object; }
    void SetVsScreenP1Text(engine::Text* text) { vsScreenP1Text = text; }
    void SetVsScreenP2Text(engine::Text* text) { vsScreenP2Text = text; }
    void SetPopups(std::vector<engine::Handle<Popup>> popups) { _popups = std::move(popups); }

    // True when any popup of the authored list is open.
    bool PopupsOpened() const;

    // Match flow. A start while a match is on (until the return to the menu) is ignored.
    void StartGame();
    void StartGameVersus();
    // Starts the end sequence; a ship's death calls it with win = the dead ship was the enemy.
    // Only the first call of a match starts it.
    void EndGame(bool win);
    void ReturnToMenu();
    // Abandons the match on the way (the pause screen's "Quit to menu"): stops its sequences, lifts
    // a freeze and returns to the menu as the result's collect does, but pays nothing and reports
    // no end of game. Does nothing unless MatchInProgress().
    void QuitMatch();
    // Moves a ship's marker by `direction`, kept inside that ship's half of the playfield.
    void MoveTarget(bool enemy, glm::vec2 direction);
    // The computer opponent's level, MIN_AI_LEVEL to MAX_AI_LEVEL, from the gold earned in total
    // against the catalogue's worth.
    float GetAILevel() const;
    void DisableTutoHand();
    // True from the start of the end sequence until the next match starts.
    bool MatchEnding() const { return _matchEnding; }
    // True while the end sequence holds the game frozen at "FINISH!".
    bool Frozen() const { return _frozen; }
    // True from the start of a match until its result shows (or it is quit): the span in which
    // the match may be paused.
    bool MatchInProgress() const { return _inMatch && !_resultShown; }

    // Gold, ownership and the active profile's selections (read from the store on every access).
    int Gold() const;
    // Never wraps: a sum past the int range stops at its end.
    void AddGold(int count);
    // Shows the counter running from `from` to the balance, so a purchase can be seen; any later
    // change of the balance stops it and shows the new value at once.
    void RollGoldCounter(int from);
    int TotalGoldSinceStart() const;
    void SetTotalGoldSinceStart(int total);
    std::string SelectedShip() const;
    void SetSelectedShip(std::string_view name);
    std::string SelectedWeaponA() const;
    void SetSelectedWeaponA(std::string_view name);
    std::string SelectedWeaponB() const;
    void SetSelectedWeaponB(std::string_view name);

    static bool AlreadyBoughtShip(const ResourcesManager::ShipEntry& ship);
    static bool AlreadyBoughtWeapon(const ResourcesManager::WeaponEntry& weapon);
    // Compact number text: 999, 1.0k, 12.3k, 999.9k, 1.0M (digits truncated).
    static std::string IntToText(int count);
    // Profile key of `prefix` for the active profile ("WeaponA" -> "WeaponA1").
    static std::string ProfileKey(std::string_view prefix);
    static std::string ProfileKey(std::string_view prefix, int profile);

    // The starter items (the catalogue's first ship and weapon) owned and selected by both
    // profiles, unsaved. The catalogue must be usable.
    static void SelectStarterItems(engine::Prefs& store, const ResourcesManager& catalogue);

    // The price of every ship and weapon together: the lifetime gold that brings the opponent to
    // full level.
    static float CatalogueWorth(const ResourcesManager& catalogue);

    // The opponent's draw over a list of `count` entries at `level`: how many entries from the
    // front it picks among.
    static int DrawRange(float level, int count);

    int ExecutionOrder() const override { return -100; }  // first play before the menu's first refresh

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Routine StartSequence(GameManager* self, bool versus);
    static engine::Routine NameRoll(GameManager* self);
    static engine::Routine EndSequence(GameManager* self, bool win);
    // Real time that stands still while the game is paused, so that a pause holds the freeze and
    // the blinks where they are.
    static engine::Routine WaitUnpausedRealtime(float seconds);
    void EndFreeze();

    void SetGold(int value);
    void WriteGold(int value);
    void WriteAddedGold(int count);
    void ShowGold(int value);
    void FirstPlayInitialisation();
    void RepairSelections();
    void ShowMenu(bool show);
    void PrepareHud(bool versus) const;
    void CreateShips(bool versus);
    void PlaceTargets(bool versus) const;
    void StartTutoHand();
    void HideTutoHand();
    void PlaceTutoHand();
    void GiveWeapons(bool versus) const;
    void UpdateDebugInputs();
    void SpinTargets() const;
    void PlayHaptic(engine::HapticPreset preset) const;
    void SetCentreText(std::string_view text) const;
    float CountdownPause() const;
    bool TutorialCompleted() const;

    engine::Handle<engine::GameObject> menuUI;
    engine::Handle<engine::GameObject> ingameUI;
    engine::Handle<engine::GameObject> navBar;
    engine::Handle<engine::GameObject> goldUI;
    engine::Handle<engine::Text> goldCounter;
    const ResourcesManager::ShipEntry* defaultShip = nullptr;
    engine::Handle<engine::GameObject> tutoHand;
    engine::Handle<engine::TrailRenderer> tutoHandTrail;
    const PseudoPool* pseudoPool = nullptr;
    engine::Handle<engine::Image> ingameUIScreen;
    engine::Handle<engine::GameObject> vsScreen;
    engine::Handle<engine::Text> vsScreenP1Text;
    engine::Handle<engine::Text> vsScreenP2Text;
    std::vector<engine::Handle<Popup>> _popups;

    float _ingameTimer = 0.0f;
    float _debugTimer = 0.0f;
    float _tutoTimer = 0.0f;  // shared with the tutorial hand's looping tween
    engine::Tween _tutoTween;
    engine::Tween _goldRoll;
    float _goldRollShare = 0.0f;  // of the way from _goldRollFrom to the balance
    int _goldRollFrom = 0;
    int _goldShown = 0;
    bool _inMatch = false;
    bool _matchEnding = false;
    bool _resultShown = false;
    bool _frozen = false;  // the end sequence holds the time scale at 0
};

}  // namespace game
