/*
 * Puts a part's picture on an image, or a drawn question mark when there is no file for it. Show
 * does this at once; ShowSoon queues pictures that still have to be drawn, and Pump takes them
 * from the front, showing at most one per call. Queued parts are held by pointer and must stay
 * alive until their turn, while images are held by handle and may vanish.
 */
#include "avatar/AvatarPictures.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

#include "avatar/AvatarPartData.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/VectorImage.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"

namespace avatar {

namespace {

constexpr glm::vec4 PLACEHOLDER_BACK{1.0f, 0.0f, 1.0f, 1.0f};
constexpr glm::vec4 PLACEHOLDER_MARK{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 WHITE{1.0f};
constexpr float SIDE = 100.0f;
constexpr int ARC_STEPS = 16;

// The hook of the "?": a thick arc from the upper left round to below the centre.
std::vector<glm::vec2> QuestionHook() {
    // Angles run from 200 down to -80 degrees in 16 steps of 17.5, giving 17 points per arc. The
    // sine is negated because y grows downwards here.
    const glm::vec2 centre{50.0f, 36.0f};
    const float outer = 22.0f;
    const float inner = 11.0f;
    const float from = glm::radians(200.0f);
    const float to = glm::radians(-80.0f);
    std::vector<glm::vec2> points;
    for (int i = 0; i <= ARC_STEPS; ++i) {
        const float angle = from + (to - from) * float(i) / float(ARC_STEPS);
        points.push_back(centre + outer * glm::vec2(std::cos(angle), -std::sin(angle)));
    }
    // The inner arc is walked backwards, so the 34 points form one outline that does not cross
    // itself.
    for (int i = ARC_STEPS; i >= 0; --i) {
        const float angle = from + (to - from) * float(i) / float(ARC_STEPS);
        points.push_back(centre + inner * glm::vec2(std::cos(angle), -std::sin(angle)));
    }
    return points;
}

}  // namespace

void AvatarPictures::Show(engine::Image& image, const AvatarPartData& part) const {
    // A picture drawn before needs no look at the disk.
    const bool found = (_sprites && _sprites->Contains(part.Image)) || FileExists(part.Image);
    // Set before the library check, so the colour applies without a library too.
    image.SetColor(found ? part.Color : WHITE);
    if (!_sprites) return;
    image.SetSprite(found ? _sprites->Get(part.Image) : Placeholder());
}

// A missing picture skips the queue as well, since its placeholder is drawn once and then reused.
void AvatarPictures::ShowSoon(engine::Image& image, const AvatarPartData& part) {
    if (!_sprites || _sprites->Contains(part.Image) || !FileExists(part.Image)) return Show(image, part);
    image.SetSprite({});
    image.SetColor(glm::vec4(0.0f));
    _waiting.push_back({engine::Handle<engine::Image>(image), &part});
}

void AvatarPictures::Pump() {
    while (!_waiting.empty()) {
        const Waiting next = _waiting.front();
        _waiting.pop_front();
        // A button destroyed meanwhile costs no drawing.
        if (engine::Image* image = next.Target.Get()) return Show(*image, *next.Part);
    }
}

bool AvatarPictures::FileExists(std::string_view sprite) {
    return !sprite.empty() &&
           !engine::SpriteLibrary::FindFile(engine::Resources::Current().Root(), sprite).empty();
}

// Uses _sprites unchecked, so callers must have ruled out null.
const engine::Sprite& AvatarPictures::Placeholder() const {
    if (_sprites->Contains(PLACEHOLDER_NAME)) return _sprites->Get(PLACEHOLDER_NAME);
    engine::VectorImage image({SIDE, SIDE});
    image.AddRoundedRect({0.0f, 0.0f, SIDE, SIDE}, 12.0f, engine::VectorPaint::Solid(PLACEHOLDER_BACK));
    image.AddPolygon(QuestionHook(), engine::VectorPaint::Solid(PLACEHOLDER_MARK));
    image.AddRoundedRect({44.0f, 54.0f, 12.0f, 14.0f}, 2.0f, engine::VectorPaint::Solid(PLACEHOLDER_MARK));
    image.AddCircle({50.0f, 80.0f}, 7.0f, engine::VectorPaint::Solid(PLACEHOLDER_MARK));
    return _sprites->FromVector(PLACEHOLDER_NAME, image, {PLACEHOLDER_PIXELS, PLACEHOLDER_PIXELS});
}

}  // namespace avatar
