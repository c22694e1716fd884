#pragma once
#include <string>

#include "engine/resources/Template.h"
#include "game/ExplosionTemplate.h"

namespace game {

// The authored values of one ship, read from its ShipTemplate file; every ship of that kind carries
// a copy. hp is the full life a match starts with.
struct ShipStats {
    std::string displayName;
    std::string description;
    std::string icon;  // sprite name, e.g. "Ships/Icons/00_Sparrow"
    float hp = 100.0f;
    float speed = 4.0f;
    float dmgMult = 1.0f;
    int price = 0;
    const engine::Template<ExplosionTemplate>* explosion = nullptr;
    float maxPosX = 2.0f;
    float maxPosY = 4.5f;
    float hitboxRadius = 0.2f;
};

}  // namespace game
