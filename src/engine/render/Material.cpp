/*
 * Maintains a material's set of keywords, with the emission keyword mirrored in a flag that must
 * change together with the list.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

void Material::EnableKeyword(std::string_view keyword) {
    // Checking first keeps the list free of duplicates when a keyword is enabled twice.
    if (!IsKeywordEnabled(keyword)) _keywords.emplace_back(keyword);
    if (keyword == EMISSION_KEYWORD) _emission = true;
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase_if(_keywords, [keyword](const std::string& k) { return k == keyword; });
    if (keyword == EMISSION_KEYWORD) _emission = false;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

}  // namespace engine
