#pragma once
#include <string>
#include <string_view>

#include "engine/resources/AssetReader.h"

namespace ads {

// One fake ad: a data asset under "FakeAds". `sprite` is the picture's name for the sprite
// library, a path from the resources root ("FakeAds/NebulaRacer.json").
//   {"type": "KyFakeAdContent", "iosUrl": "https://...", "androidUrl": "https://...",
//    "sprite": "FakeAds/NebulaRacer.json"}
struct KyFakeAdContent {
    static constexpr std::string_view KIND = "KyFakeAdContent";
    static constexpr const char* FOLDER = "FakeAds";

    std::string iosUrl;
    std::string androidUrl;
    std::string sprite;

    // The same asset loaded again by "FakeAds/" + its own name.
    const KyFakeAdContent* Load() const;
    const std::string& Name() const { return _name; }

    // Rejects a picture that is not in the resources folder and links that are not http or https.
    static bool Read(engine::AssetReader& reader, KyFakeAdContent& out);

private:
    std::string _name;
};

}  // namespace ads
