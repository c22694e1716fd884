/*
 * Formats a saved float as text through the engine's general number format.
 */
#include "data/SavedFloat.h"

#include "engine/format/NumberText.h"

namespace data {

std::string SavedFloatCodec::Text(float value) {
    return engine::NumberText::General(value);
}

}  // namespace data
