/*
 * Drives the running game to a named screen through a table of stages. Reach looks the name up,
 * calls the stage's Enter to open the screen, then runs its settling frames; a failed frame ends
 * it at once with false. A manager or view that is not found is skipped without failing, so true
 * tells that the frames ran, not that the screen opened.
 */
#include "app/ScreenStage.h"

#include <algorithm>
#include <array>

#include "ads/KyAdsManager.h"
#include "avatar/AvatarWindow.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/GameLoop.h"
#include "game/GameManager.h"
#include "game/PauseMenu.h"
#include "offers/ShopView.h"
#include "ui/NavBarManager.h"

namespace app {

namespace {

constexpr int SECOND = 60;  // frames

void Open(ui::ScrollMenuType screen) {
    if (ui::NavBarManager* bar = ui::NavBarManager::Instance()) bar->OpenMenu(screen);
}

bool StartMatch(engine::GameLoop& loop, int frames) {
    if (game::GameManager* manager = game::GameManager::Instance()) manager->StartGame();
    return loop.RunFrames(frames);
}

struct Stage {
    std::string_view Name;
    bool (*Enter)(engine::GameLoop& loop);
    int SettleFrames;
};

// The size must equal the number of entries: a larger one would leave an empty stage with a null
// Enter at the end.
const std::array<Stage, 10> STAGES{{
    {"menu", [](engine::GameLoop&) { return true; }, 0},
    {"settings", [](engine::GameLoop&) { return Open(ui::ScrollMenuType::Settings), true; }, SECOND},
    {"shop", [](engine::GameLoop&) { return Open(ui::ScrollMenuType::Shop), true; }, SECOND},
    {"currency",
     [](engine::GameLoop& loop) {
         Open(ui::ScrollMenuType::Shop);
         // The shop screen gets 30 frames before the view is asked for the full shop.
         if (!loop.RunFrames(SECOND / 2)) return false;
         auto* view = engine::SceneManager::Current().FindFirstObjectOfType<offers::ShopView>(true);
         if (view) view->ShowFullShop();
         return true;
     },
     SECOND},
    {"avatar",
     [](engine::GameLoop&) {
         if (avatar::AvatarWindow* window = avatar::AvatarWindow::Instance()) window->Show(false);
         return true;
     },
     2 * SECOND},
    // The intro's name roll, before the countdown.
    {"intro", [](engine::GameLoop& loop) { return StartMatch(loop, 0); }, SECOND},
    {"match", [](engine::GameLoop& loop) { return StartMatch(loop, 0); }, 8 * SECOND},
    {"result",
     [](engine::GameLoop& loop) {
         // 360 frames pass after the start before the end is forced, and 300 more follow to
         // settle, 660 in all.
         if (!StartMatch(loop, 6 * SECOND)) return false;
         if (game::GameManager* manager = game::GameManager::Instance()) manager->EndGame(true);
         return true;
     },
     5 * SECOND},
    {"pause",
     [](engine::GameLoop& loop) {
         if (!StartMatch(loop, 6 * SECOND)) return false;
         auto* pause = engine::SceneManager::Current().FindFirstObjectOfType<game::PauseMenu>(true);
         if (pause) pause->Pause();
         return true;
     },
     SECOND / 2},
    {"ad",
     [](engine::GameLoop&) {
         ads::KyAdsManager::ShowRewardedVideo([] {}, "Screenshot");
         return true;
     },
     SECOND},
}};

const Stage* FindStage(std::string_view name) {
    const auto it = std::ranges::find(STAGES, name, &Stage::Name);
    return it == STAGES.end() ? nullptr : &*it;
}

}  // namespace

std::span<const std::string_view> ScreenStage::Names() {
    // Static, because the returned span only points at the array; a local one would be gone when
    // the caller reads it.
    static const auto names = [] {
        std::array<std::string_view, STAGES.size()> out{};
        std::ranges::transform(STAGES, out.begin(), &Stage::Name);
        return out;
    }();
    return names;
}

bool ScreenStage::IsKnown(std::string_view name) {
    return FindStage(name) != nullptr;
}

bool ScreenStage::Reach(std::string_view name, engine::GameLoop& loop) {
    // An unknown name gives false before any frame has run.
    const Stage* stage = FindStage(name);
    return stage && stage->Enter(loop) && loop.RunFrames(stage->SettleFrames);
}

}  // namespace app
