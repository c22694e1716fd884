#pragma once
#include <concepts>
#include <string_view>

namespace engine {

class AssetReader;

// A record that an asset reader can fill from a JSON object: nested objects inside an asset, and
// every asset kind.
template <class T>
concept ReadableRecord = std::default_initializable<T> && requires(AssetReader& reader, T& out) {
    { T::Read(reader, out) } -> std::same_as<bool>;
};

// A kind of data asset: a readable record whose files carry `"type": KIND`.
template <class T>
concept AssetKind = ReadableRecord<T> && requires {
    { T::KIND } -> std::convertible_to<std::string_view>;
};

}  // namespace engine
