#pragma once
#include <type_traits>

namespace engine::detail {

// The value type a getter callable yields.
template <class Getter>
using GetterValue = std::remove_cvref_t<std::invoke_result_t<Getter&>>;

// Target given as a getter and a setter callable. Both are copied into the tween's payload as
// raw bytes, so they must be trivially copyable: capture pointers, references and handles.
template <class T, class Getter, class Setter>
struct LambdaAccessor {
    static_assert(std::is_trivially_copyable_v<Getter> && std::is_trivially_destructible_v<Getter>,
                  "a tween getter must be trivially copyable: capture pointers or references");
    static_assert(std::is_trivially_copyable_v<Setter> && std::is_trivially_destructible_v<Setter>,
                  "a tween setter must be trivially copyable: capture pointers or references");

    Getter Read;
    Setter Write;

    bool Get(T& out) {
        out = Read();
        return true;
    }
    bool Set(const T& value) {
        Write(value);
        return true;
    }
};

}  // namespace engine::detail
