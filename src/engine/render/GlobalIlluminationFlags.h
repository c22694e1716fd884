#pragma once

namespace engine {

// How a material's emission feeds global illumination. The software renderer has none; the flag
// is kept so game code can set it as it would on any material.
enum class GlobalIlluminationFlags { None, RealtimeEmissive, BakedEmissive, EmissiveIsBlack };

}  // namespace engine
