#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "analytics/Orvesh.h"
#include "app/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/RectTransform.h"
#include "game/GameInfo.h"
#include "support/EngineFixture.h"

namespace testing_support {

// The game's own scenes, as the app loads them, on a scripted 540x960 screen, with the preference
// file and the analytics log in the test's folder.
class GameSceneFixture : public ::testing::Test {
protected:
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;

    ~GameSceneFixture() override { engine.reset(); }

    // Loads the loader scene and runs the frames that lead on to the game scene; `resources`
    // replaces the game's resource folder when given.
    void Start(const std::filesystem::path& resources = {}) {
        engine::EngineOptions options = game::GameInfo::EngineOptions(&clock);
        options.PrefsPath = folder.Path() / "prefs.json";
        options.ResourcesPath = resources;
        engine = std::make_unique<engine::Engine>(options);
        input.SetScreenSize(WIDTH, HEIGHT);
        engine->SetInputBackend(&input);
        analytics::Orvesh::Initialize(folder.Path() / "analytics.jsonl");
        app::GameScene::Register(engine->Scenes(), nullptr);
        engine->Scenes().LoadSceneNow(app::GameScene::LOADER_SCENE);
        engine->RunFrames(3, FRAME);
    }

    // The object at `path` from a root of the active scene ("Canvas/NavBar"); null when missing.
    engine::GameObject* Find(const std::string& path) const {
        const size_t slash = path.find('/');
        for (engine::Transform* root : engine->Scenes().ActiveScene().RootTransforms()) {
            if (root->gameObject().Name() != path.substr(0, slash)) continue;
            if (slash == std::string::npos) return &root->gameObject();
            if (engine::Transform* found = root->Find(path.substr(slash + 1))) return &found->gameObject();
        }
        return nullptr;
    }
    // The screen point at the middle of the rect at `path`.
    glm::vec2 Centre(const std::string& path) const {
        const auto corners = engine::RectTransform::Of(*Find(path)).WorldCorners();
        return glm::vec2(corners[0] + corners[2]) * 0.5f;
    }

    TempFolder folder;
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> engine;
    engine::ScriptedInput input;
};

}  // namespace testing_support
