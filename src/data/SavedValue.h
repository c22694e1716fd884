#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsType.h"

namespace data {

// Reports, once per read, a stored value of another type than the wrapper keeps.
void WarnOfStoredType(std::string_view key, engine::PrefsType stored, engine::PrefsType expected);

// The loaded mark of the wrappers whose every value is legal: a flag, false until the first read.
struct InitialisedFlag {
    bool Initialised = false;
};
struct NoInitialisedFlag {};

// One typed value under one preference key, read lazily on the first read of Value() and kept in
// memory afterwards. An assignment stores the value, writes the key at once when the wrapper saves
// on change, then calls the change callback; it never compares with the value held, and never
// flushes the store to disk. A stored value of another type reads as the default, with a warning,
// and stays in the store until the next assignment replaces it.
//
// `Codec` gives the value type, how it is read, written and shown, and how "not loaded" is marked:
// either a reserved value (NOT_LOADED, when it has one) or the Initialised flag.
template <class Codec>
class SavedValue : public std::conditional_t<Codec::HAS_MARKER, NoInitialisedFlag, InitialisedFlag> {
public:
    using ValueType = typename Codec::ValueType;
    using ChangeCallback = std::function<void()>;
    // Strings come back by reference, numbers and flags by value.
    using Result = std::conditional_t<std::is_scalar_v<ValueType>, ValueType, const ValueType&>;

    SavedValue(std::string saveString, ValueType defaultValue, bool saveOnChange,
               ChangeCallback onChange = {})
        : _saveString(std::move(saveString)),
          _currentValue(NotLoaded()),
          _defaultValue(std::move(defaultValue)),
          _saveOnChange(saveOnChange),
          _onChanged(std::move(onChange)) {}
    SavedValue(const SavedValue&) = delete;
    SavedValue& operator=(const SavedValue&) = delete;

    Result Value() {
        if (!IsLoaded()) Load();
        return _currentValue;
    }

    void SetValue(ValueType value) {
        _currentValue = std::move(value);
        MarkLoaded();
        if (_saveOnChange) Codec::Write(engine::Prefs::Current(), _saveString, _currentValue);
        if (_onChanged) _onChanged();
    }

    // Writes the value held; a wrapper neither read nor assigned holds no value and writes nothing,
    // so its "not loaded" mark never overwrites a stored entry.
    void Save() {
        if (IsLoaded()) Codec::Write(engine::Prefs::Current(), _saveString, _currentValue);
    }

    std::string ToString() { return Codec::Text(Value()); }

    const std::string& Key() const { return _saveString; }

private:
    static ValueType NotLoaded() {
        if constexpr (Codec::HAS_MARKER)
            return Codec::NOT_LOADED;
        else
            return ValueType{};
    }

    bool IsLoaded() const {
        if constexpr (Codec::HAS_MARKER)
            return _currentValue != Codec::NOT_LOADED;
        else
            return this->Initialised;
    }

    void MarkLoaded() {
        if constexpr (!Codec::HAS_MARKER) this->Initialised = true;
    }

    void Load() {
        MarkLoaded();
        const engine::Prefs& prefs = engine::Prefs::Current();
        const auto stored = prefs.TypeOf(_saveString);
        if (stored && *stored != Codec::STORED_AS) {
            WarnOfStoredType(_saveString, *stored, Codec::STORED_AS);
            _currentValue = _defaultValue;
            return;
        }
        _currentValue = Codec::Read(prefs, _saveString, _defaultValue);
    }

    std::string _saveString;
    ValueType _currentValue;
    ValueType _defaultValue;
    bool _saveOnChange;
    ChangeCallback _onChanged;
};

}  // namespace data
