#pragma once
#include <limits>
#include <string>

#include "data/SavedValue.h"

namespace data {

struct SavedIntCodec {
    using ValueType = int;
    static constexpr bool HAS_MARKER = true;
    static constexpr int NOT_LOADED = std::numeric_limits<int>::min();
    static constexpr engine::PrefsType STORED_AS = engine::PrefsType::Int;
    static int Read(const engine::Prefs& prefs, const std::string& key, int fallback) {
        return prefs.GetInt(key, fallback);
    }
    static void Write(engine::Prefs& prefs, const std::string& key, int value) { prefs.SetInt(key, value); }
    static std::string Text(int value) { return std::to_string(value); }
};

// A 32-bit integer under one key. The smallest integer marks "not loaded": a stored or assigned
// -2147483648 is read from the store again on every read.
class SavedInt final : public SavedValue<SavedIntCodec> {
public:
    static constexpr int NOT_LOADED = SavedIntCodec::NOT_LOADED;
    using SavedValue::SavedValue;
    operator int() { return Value(); }  // NOLINT(google-explicit-constructor): reads like the value
};

}  // namespace data
