#pragma once
#include <limits>
#include <string>

#include "data/SavedValue.h"

namespace data {

struct SavedFloatCodec {
    using ValueType = float;
    static constexpr bool HAS_MARKER = true;
    static constexpr float NOT_LOADED = std::numeric_limits<float>::lowest();
    static constexpr engine::PrefsType STORED_AS = engine::PrefsType::Float;
    static float Read(const engine::Prefs& prefs, const std::string& key, float fallback) {
        return prefs.GetFloat(key, fallback);
    }
    static void Write(engine::Prefs& prefs, const std::string& key, float value) {
        prefs.SetFloat(key, value);
    }
    static std::string Text(float value);
};

// A 32-bit float under one key. The most negative finite float marks "not loaded": a stored or
// assigned -3.40282347e38 is read from the store again on every read.
class SavedFloat final : public SavedValue<SavedFloatCodec> {
public:
    static constexpr float NOT_LOADED = SavedFloatCodec::NOT_LOADED;
    using SavedValue::SavedValue;
    operator float() { return Value(); }  // NOLINT(google-explicit-constructor): reads like the value
};

}  // namespace data
