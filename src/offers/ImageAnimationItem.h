#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace offers {

// One pooled currency icon of the reward fly-in. Authored in its template.
class ImageAnimationItem final : public engine::Component {
public:
    engine::Handle<engine::Image> Img;
    engine::Handle<engine::RectTransform> Tr;
};

}  // namespace offers
