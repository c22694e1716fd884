/*
 * Registers the icon template under PATH and builds the icon's object from the template's data.
 * Build makes the rect and the image first, because the ImageAnimationItem added last holds
 * handles to both, and the animator uses those handles without testing them.
 */
#include "offers/ImageAnimationItemTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "offers/ImageAnimationItem.h"

namespace offers {

const engine::Template<ImageAnimationItemTemplate>& ImageAnimationItemTemplate::Register(
    engine::Resources& resources) {
    engine::TemplateRoot root;
    root.Name = "ImageAnimationItem";
    // Pooled items rest inactive; the animator shows them.
    root.Active = false;
    return resources.Add(PATH, engine::Template<ImageAnimationItemTemplate>(
                                   ImageAnimationItemTemplate{}, &ImageAnimationItemTemplate::Build, root));
}

void ImageAnimationItemTemplate::Build(const ImageAnimationItemTemplate& data, engine::GameObject& root) {
    engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(data.Size);
    engine::Image& image = root.AddComponent<engine::Image>();
    image.SetColor(data.Color);
    // Half the width as the radius makes a square a circle: 45 for the default 90 by 90.
    image.SetCornerRadius(data.Size.x * 0.5f);
    // Flying icons must not catch the taps meant for the screen below them.
    image.SetRaycastTarget(false);
    ImageAnimationItem& item = root.AddComponent<ImageAnimationItem>();
    item.Img = image;
    item.Tr = rect;
}

}  // namespace offers
