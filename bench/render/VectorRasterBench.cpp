/*
 * Loads one vector picture from the resources folder, then times only its rasterization, reporting
 * the cost per picture and per pixel.
 */
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/render/VectorImage.h"
#include "game/GameInfo.h"

namespace {

// The pictures the first menu frame paints: the avatar, the popup windows' icons and the bar.
const char* const PICTURES[] = {"Avatar/Pictures/astronaut.json",
                                "Avatar/Pictures/frame_gold.json",
                                "Windows/Gift.json",
                                "Windows/Gear.json",
                                "NavBar/Play.json",
                                "NavBar/Cart.json"};

void BM_RasterizePicture(benchmark::State& state) {
    const std::string name = PICTURES[state.range(0)];
    const std::optional<engine::VectorImage> image =
        engine::VectorImage::Load(game::GameInfo::ResourcesFolder() / name);
    if (!image) {
        state.SkipWithError("picture missing");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(image->Rasterize());
    state.SetLabel(name);
    // Width times height times iterations over elapsed time, inverted to seconds per pixel: 10,000
    // pixels in 50 us give 5e-9, which the console shows as 5n.
    state.counters["ns_per_pixel"] =
        benchmark::Counter(image->Size().x * image->Size().y,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// DenseRange includes both ends, hence the minus one: six pictures give arguments 0 to 5, each a
// valid index.
BENCHMARK(BM_RasterizePicture)->DenseRange(0, std::size(PICTURES) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
