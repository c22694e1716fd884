/*
 * Names the moments by which TweenCallbacks::For selects a callback.
 */
#pragma once
#include <cstdint>

namespace engine::detail {

enum class TweenEvent : uint8_t { Update, StepComplete, Complete };

}  // namespace engine::detail
