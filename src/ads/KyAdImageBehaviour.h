#pragma once
#include "ads/KyAdData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {
class Image;
class SpriteLibrary;
}  // namespace engine

namespace ads {

// The fake ad's picture: releasing a press on it reports a click and opens the store link.
class KyAdImageBehaviour : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
public:
    void SetCurrentAdData(const KyAdData& data) { _currentAdData = data; }
    // Where the picture's sprite comes from; none leaves the image as it is.
    void SetSprites(engine::SpriteLibrary* sprites) { _sprites = sprites; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    // After the screen's Start, which hands over the chosen ad.
    int ExecutionOrder() const override { return 1; }
    void Awake() override;
    void Start() override;

private:
    KyAdData _currentAdData;
    engine::Handle<engine::Image> _img;
    engine::SpriteLibrary* _sprites = nullptr;
};

}  // namespace ads
