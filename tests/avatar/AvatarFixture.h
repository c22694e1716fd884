#pragma once
#include <deque>
#include <string>
#include <vector>

#include "avatar/AvatarManager.h"
#include "avatar/AvatarPartData.h"
#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/Prefs.h"
#include "support/EngineFixture.h"

namespace testing_support {

// An engine with an avatar catalogue built in code: Part() makes a part the fixture owns, Start()
// makes the manager over the given list and runs its start step. Log lines are captured.
class AvatarFixture : public EngineFixture {
protected:
    using AvatarPart = avatar::AvatarPart;

    avatar::AvatarPartData* Part(std::string id, AvatarPart category, bool unlockedByDefault = false,
                                 bool equippedByDefault = false) {
        avatar::AvatarPartData& part = _parts.emplace_back();
        part.Name = id;
        part.Id = std::move(id);
        part.PartCategory = category;
        part.IsUnlockedByDefault = unlockedByDefault;
        part.IsEquippedByDefault = equippedByDefault;
        return &part;
    }

    // A default portrait and frame (unlocked and equipped by default) and two locked parts.
    void MakeStandardParts() {
        portrait = Part("pilot", AvatarPart::Portrait, true, true);
        frame = Part("steel", AvatarPart::Frame, true, true);
        lockedPortrait = Part("alien", AvatarPart::Portrait);
        lockedFrame = Part("neon", AvatarPart::Frame);
        parts = {portrait, frame, lockedPortrait, lockedFrame};
    }

    avatar::AvatarManager& Start() {
        engine::GameObject& object = engine::GameObject::Create("Avatar");
        avatar::AvatarManager& created = object.AddComponent<avatar::AvatarManager>();
        created.AllAvatarParts = parts;
        Frames(1);
        manager = &created;
        return created;
    }

    static engine::Prefs& Store() { return engine::Prefs::Current(); }

    std::vector<std::string> Messages(engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const engine::LogEntry& entry : log.Entries())
            if (entry.Level == level) out.push_back(entry.Message);
        return out;
    }
    std::vector<std::string> Errors() const { return Messages(engine::LogLevel::Error); }

    engine::LogCapture log;
    std::vector<const avatar::AvatarPartData*> parts;
    const avatar::AvatarPartData* portrait = nullptr;
    const avatar::AvatarPartData* frame = nullptr;
    const avatar::AvatarPartData* lockedPortrait = nullptr;
    const avatar::AvatarPartData* lockedFrame = nullptr;
    avatar::AvatarManager* manager = nullptr;

private:
    std::deque<avatar::AvatarPartData> _parts;  // stable addresses
};

}  // namespace testing_support
