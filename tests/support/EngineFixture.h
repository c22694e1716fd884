#pragma once
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"

namespace testing_support {

constexpr float FRAME = 1.0f / 60.0f;

// A folder of its own for one test, removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// A fresh engine on a manual clock for each test, over the game's assets, with its preference file
// in a temporary folder.
class EngineFixture : public ::testing::Test {
protected:
    TempFolder folder;
    engine::ManualClock clock;
    engine::Engine engine{Options(clock, folder)};

    void Frames(int count, float seconds = FRAME) { engine.RunFrames(count, seconds); }

private:
    static engine::EngineOptions Options(engine::ManualClock& clock, const TempFolder& folder) {
        engine::EngineOptions options = engine::EngineOptions::WithClock(clock);
        options.AssetsFolder = STARDUEL_ASSETS_DIR;
        options.PrefsPath = folder.Path() / "prefs.json";
        return options;
    }
};

}  // namespace testing_support
