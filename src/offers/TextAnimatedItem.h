#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace offers {

// One pooled floating amount text of the reward fly-in. Authored in its template.
class TextAnimatedItem final : public engine::Component {
public:
    engine::Handle<engine::Text> Text;
    engine::Handle<engine::RectTransform> Tr;
};

}  // namespace offers
