/*
 * Adds finishing touches to scene objects that already exist: it hangs components on them or
 * creates helper objects next to them, and keeps nothing itself. The functions are independent and
 * can run in any order, but the life bar's fill must already have its final rectangle and amount,
 * because these are copied once. The motion itself happens later, in the attached components,
 * which are handed what they work on here. `AddBreathing` takes its animation from `Swell`, which
 * can also be used alone.
 */
#include "app/JuiceBuilder.h"

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/CentreTextPunch.h"
#include "game/HitFeedback.h"
#include "game/LifeBarGhost.h"
#include "ui/UIAnimation.h"

namespace app {

namespace {

constexpr glm::vec4 GHOST_COLOR{1.0f, 0.95f, 0.85f, 0.85f};
constexpr int MAX_SPARKS = 96;

}  // namespace

void JuiceBuilder::AddLifeGhost(engine::Image& fill) {
    // The ghost becomes a sibling of the fill, so the copied anchors resolve against the same
    // parent rectangle and both images cover the same area.
    engine::Transform* bar = fill.transform().Parent();
    engine::GameObject& ghostObject = engine::GameObject::Create("Ghost", bar);
    auto& rect = ghostObject.AddComponent<engine::RectTransform>();
    const engine::RectTransform& fillRect = fill.rectTransform();
    rect.SetAnchors(fillRect.AnchorMin(), fillRect.AnchorMax());
    rect.SetPivot(fillRect.Pivot());
    rect.SetSizeDelta(fillRect.SizeDelta());
    rect.SetAnchoredPosition(fillRect.AnchoredPosition());
    ghostObject.transform().SetSiblingIndex(fill.transform().GetSiblingIndex());  // drawn first, behind
    auto& ghost = ghostObject.AddComponent<engine::Image>();
    ghost.SetColor(GHOST_COLOR);
    ghost.SetType(engine::Image::Type::Filled);
    ghost.SetFillMethod(fill.GetFillMethod());
    // Starting at the fill's own amount keeps the two level until the life value first changes.
    ghost.SetFillAmount(fill.FillAmount());
    ghost.SetRaycastTarget(false);
    ghostObject.AddComponent<game::LifeBarGhost>().Fill = fill;
}

void JuiceBuilder::AddCentrePunch(engine::Text& centre) {
    centre.gameObject().AddComponent<game::CentreTextPunch>();
}

void JuiceBuilder::AddHitFeedback(engine::Camera& camera) {
    engine::GameObject& sparksObject = engine::GameObject::Create("HitSparks");
    auto& sparks = sparksObject.AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& settings = sparks.Settings();
    settings.MaxParticles = MAX_SPARKS;
    // With no burst, no loop and no play on awake, the system emits nothing by itself;
    // `HitFeedback` gets the reference below.
    settings.Burst = 0;
    settings.Looping = false;
    settings.PlayOnAwake = false;
    settings.StartSpeed = {2.0f, 5.0f};
    settings.StartLifetime = {0.12f, 0.3f};
    settings.StartSize = {0.05f, 0.12f};
    settings.StartColor = {1.0f, 0.95f, 0.6f, 1.0f};
    settings.EndColor = {1.0f, 0.45f, 0.1f, 0.0f};
    settings.Shape = engine::ParticleShape::Circle;  // across the playfield, not toward the camera
    sparks.SetSeed(game::HitFeedback::SEED);
    camera.gameObject().AddComponent<game::HitFeedback>().Sparks = sparks;
}

ui::AnimatedProperties JuiceBuilder::Swell(float peakScale) {
    ui::AnimatedProperties swell;
    swell.AnimationType = ui::AnimationType::Scale;
    swell.EaseType = engine::Ease::InOutSine;
    swell.ScaleStart = glm::vec3(1.0f);
    swell.ScaleEnd = glm::vec3(peakScale, peakScale, 1.0f);
    // Yoyo runs back from the end value, so the endless loop has no jump: a peak of 1.05 goes 1,
    // 1.05, 1.
    swell.LoopCount = -1;
    swell.LoopType = engine::LoopType::Yoyo;
    return swell;
}

void JuiceBuilder::AddBreathing(engine::GameObject& title) {
    auto& animation = title.AddComponent<ui::UIAnimation>();
    animation.Duration = 1.6f;
    animation.Animations.push_back(Swell(1.05f));
}

}  // namespace app
