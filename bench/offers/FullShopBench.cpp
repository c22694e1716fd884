#include <benchmark/benchmark.h>

#include "FrameMeasure.h"
#include "offers/ShopEvents.h"
#include "render/FrameShot.h"
#include "render/GameScreens.h"

namespace {

// Two seconds on the screen before measuring: the scroll and the tiles' textures have settled.
constexpr int WARM_FRAMES = 120;

// The game on the Shop screen with the full currency shop opened over it at its top block, as a
// "+" opener shows it: every block's tiles, the day timer ticking, drawn in software at 540x960.
class FullShop {
public:
    FullShop() {
        offers::ShopEvents::OnScrollShopCategory.RaiseIfListened(offers::ShopViewCategory::SpecialOffer,
                                                                 false);
    }
    void Frame() { _screens.Frame(); }
    bool Save(const std::filesystem::path& path) { return _screens.Save(path); }

private:
    render_bench::GameScreens _screens{render_bench::GameScreens::Screen::Shop};
};

void BM_FullShopFrame(benchmark::State& state) {
    {
        FullShop shop;
        bench::MeasureFrames(state, shop, WARM_FRAMES);
    }
    bench::SaveShot<FullShop>("full_shop", WARM_FRAMES);
}
BENCHMARK(BM_FullShopFrame)->Unit(benchmark::kMillisecond);

}  // namespace
