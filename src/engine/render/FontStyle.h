#pragma once

namespace engine {

enum class FontStyle { Regular, Bold };

}  // namespace engine
