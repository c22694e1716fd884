/*
 * Shows the chosen fake ad and answers a press on it. KyAdDisplayer hands over the ad data before
 * Start runs here, Start puts the sprite on the image found in Awake, and a release tracks the
 * click, logs it and opens the ad's androidUrl.
 */
#include "ads/KyAdImageBehaviour.h"

#include <string>

#include "ads/KyFakeAdContent.h"
#include "analytics/AnalyticsManager.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Url.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"

namespace ads {

void KyAdImageBehaviour::Awake() {
    _img = gameObject().GetComponent<engine::Image>();
}

void KyAdImageBehaviour::Start() {
    engine::Image* image = _img.Get();
    const KyFakeAdContent* content = _currentAdData.fakeAdContent;
    // Without an image, a chosen ad or a sprite library the placeholder keeps its look.
    if (!image || !content || !_sprites) return;
    image->SetSprite(_sprites->Get(content->sprite));
    image->SetColor(glm::vec4(1.0f));  // the placeholder's tint must not darken the picture
}

// Does nothing because the release alone counts as the click.
void KyAdImageBehaviour::OnPointerDown(engine::PointerEventData&) {}

void KyAdImageBehaviour::OnPointerUp(engine::PointerEventData&) {
    const std::string kind(KyAdTypeName(_currentAdData.adType));
    _currentAdData.TrackEvent(&analytics::AnalyticsManager::TrackRewardedClick,
                              &analytics::AnalyticsManager::TrackInterstitialClick);

    engine::Log::Info(
        "Pew! Pretending to send a GameAnalytics AdEvent because it doesn't actually work in the editor "
        "(AdClick event, AdType: '" +
        kind + "', AdPlacement: '" + _currentAdData.adPlacement + "')");
    if (const KyFakeAdContent* content = _currentAdData.fakeAdContent) engine::Url::Open(content->androidUrl);
}

}  // namespace ads
