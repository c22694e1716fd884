#pragma once
#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/resources/AssetKind.h"

namespace engine {

class Resources;

// Reads the fields of one JSON object of a data asset into a record, and remembers the first
// fault: the asset's one error line, e.g.
//   FakeAds/Arrow.json: field "link": expected a string
// Once a fault is recorded every later call returns false and leaves its output alone, so a Read
// function may chain its fields with && or call them in a row and end with `return r.Ok();`.
//
// Field types: bool, int, float, double, std::string, glm::vec2/vec3/vec4 (arrays of numbers;
// colours are vec4 RGBA), std::vector of any field type, nested records (any type with
// `static bool Read(AssetReader&, T&)`, read from a JSON object), and `const T*` for a reference
// to another asset of kind T by its path from the resources root ("Prefabs/Laser"). References
// are loaded when the referring asset loads; a reference that does not load is a fault of the
// referring asset. Nested fields are named "spawn.x" and array elements "cannons[1]".
//
// Required: the field must be present and of its type (a null is of no type). Optional: an absent
// or null field takes the fallback; a present one must be of its type. A number must fit its type:
// an int a whole number in range, a float (vector components too) one that stays finite.
class AssetReader {
public:
    // `path` is the asset's path from the resources root, without the extension.
    AssetReader(const nlohmann::json& object, std::string_view path, Resources& owner);
    AssetReader(const AssetReader&) = delete;
    AssetReader& operator=(const AssetReader&) = delete;

    std::string_view Path() const { return _state->Path; }
    // The last segment of the path: the asset's own name ("Arrow" for "FakeAds/Arrow").
    std::string_view AssetName() const;
    Resources& Owner() const { return *_state->Owner; }

    bool Has(std::string_view name) const;

    template <class T>
    bool Required(std::string_view name, T& out) {
        if (!Ok()) return false;
        const auto it = _object->find(name);
        if (it == _object->end()) return Fail(name, "missing");
        return ReadValue(*it, out, FieldName(name));
    }

    template <class T>
    bool Optional(std::string_view name, T& out, const std::type_identity_t<T>& fallback) {
        if (!Ok()) return false;
        const auto it = _object->find(name);
        if (it == _object->end() || it->is_null()) {
            out = fallback;
            return true;
        }
        return ReadValue(*it, out, FieldName(name));
    }

    // Records a fault found by the record's own checks (e.g. a link that is not http or https);
    // `field` is relative to this reader. Returns false. Only the first fault is kept.
    bool Fail(std::string_view field, std::string_view message);

    bool Ok() const { return _state->Error.empty(); }
    // The error line of the first fault, empty while Ok().
    const std::string& Error() const { return _state->Error; }

private:
    struct State {
        std::string Path;
        Resources* Owner;
        std::string Error;
    };

    // A reader for a nested object, sharing the fault of the asset it belongs to.
    AssetReader(const nlohmann::json& object, State& state, std::string prefix);

    std::string FieldName(std::string_view name) const;
    static std::string ElementName(const std::string& field, size_t index);
    bool Report(const std::string& field, std::string_view message);

    bool ReadValue(const nlohmann::json& value, bool& out, const std::string& field);
    bool ReadValue(const nlohmann::json& value, int& out, const std::string& field);
    bool ReadValue(const nlohmann::json& value, float& out, const std::string& field);
    bool ReadValue(const nlohmann::json& value, double& out, const std::string& field);
    bool ReadValue(const nlohmann::json& value, std::string& out, const std::string& field);

    template <glm::length_t L>
    bool ReadValue(const nlohmann::json& value, glm::vec<L, float, glm::defaultp>& out,
                   const std::string& field) {
        if (!value.is_array() || value.size() != L ||
            !std::all_of(value.begin(), value.end(), [](const nlohmann::json& c) { return c.is_number(); }))
            return ExpectNumbers(field, L);
        glm::vec<L, float, glm::defaultp> components;
        for (glm::length_t i = 0; i < L; ++i)
            if (!ReadValue(value[i], components[i], ElementName(field, static_cast<size_t>(i)))) return false;
        out = components;
        return true;
    }

    template <class T>
    bool ReadValue(const nlohmann::json& value, std::vector<T>& out, const std::string& field) {
        if (!value.is_array()) return Report(field, "expected an array");
        std::vector<T> items;
        items.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            T item{};  // read into a local: std::vector<bool> has no bool& to hand out
            if (!ReadValue(value[i], item, ElementName(field, i))) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }

    template <ReadableRecord T>
    bool ReadValue(const nlohmann::json& value, T& out, const std::string& field) {
        if (!value.is_object()) return Report(field, "expected an object");
        AssetReader nested(value, *_state, field + ".");
        return T::Read(nested, out) && nested.Ok();
    }

    // Defined in Resources.h, which needs this class complete first.
    template <AssetKind T>
    bool ReadValue(const nlohmann::json& value, const T*& out, const std::string& field);

    bool ExpectNumbers(const std::string& field, glm::length_t count);

    std::unique_ptr<State> _ownedState;  // set on the asset's top-level reader only
    State* _state;
    const nlohmann::json* _object;
    std::string _prefix;
};

}  // namespace engine

// References resolve through Resources, so a Read function that includes only this header still
// gets the reference reader.
#include "engine/resources/Resources.h"
