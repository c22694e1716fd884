#pragma once
#include "ui/AnimatedProperties.h"

namespace engine {
class Camera;
class Image;
class Text;
class GameObject;
}  // namespace engine

namespace app {

// Adds the match's feedback to parts of the duel scene built elsewhere: the damage ghost behind a
// life bar, the pop of the centre text, the sparks and shake of hits, the title's breathing.
class JuiceBuilder {
public:
    // A ghost fill behind `fill` (a horizontally filled life bar), same rect, lighter colour.
    static void AddLifeGhost(engine::Image& fill);
    static void AddCentrePunch(engine::Text& centre);
    // On the camera; the sparks get an object of their own in the world.
    static void AddHitFeedback(engine::Camera& camera);
    // A slow, endless swell of `title`'s scale.
    static void AddBreathing(engine::GameObject& title);
    // A scale up to `peakScale` and back, eased, forever: breathing titles, beating badges.
    static ui::AnimatedProperties Swell(float peakScale);
};

}  // namespace app
