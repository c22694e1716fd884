/*
 * Builds the result popup's object tree under a canvas and hands its pieces to two components on
 * the root. PopupEndgame gets the canvas group, the texts and the double-reward button;
 * ResultPopupAnimator gets the card, the title, the reward, the confetti and the gold counter.
 * Both components are added before the helpers for the reward and the buttons run, because those
 * wire straight into them. Texts that start empty are passed on as pointers, to be filled later.
 */
#include "app/ResultPopupBuilder.h"

#include <string>

#include "app/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleBurst.h"
#include "game/PopupEndgame.h"
#include "game/ResultPopupAnimator.h"
#include "ui/Theme.h"

namespace app {

using engine::RectTransform;
using engine::TextAlignment;
using ui::Theme;

namespace {

// The bands used below are fractions of this height: the title's 0.82 to 0.96 is 0.14 * 1150 = 161
// units. From the foot up come double reward, collect, reward, description and title, with a gap
// between neighbours.
constexpr glm::vec2 CARD_SIZE{900.0f, 1150.0f};
constexpr glm::vec4 BACKDROP{Theme::SPACE_TOP.x, Theme::SPACE_TOP.y, Theme::SPACE_TOP.z, 0.7f};
constexpr float COIN_SIZE = 72.0f;
constexpr int CONFETTI_COUNT = 70;

engine::Text& CardLabel(engine::Transform& card, const std::string& name, float bottom, float top, int size,
                        const glm::vec4& color, bool bold) {
    RectTransform& rect = UiFactory::Stretch(card, name, {0.0f, bottom}, {1.0f, top},
                                             {Theme::PADDING, 0.0f, Theme::PADDING, 0.0f});
    return UiFactory::Label(rect, "", size, color, TextAlignment::MiddleCenter, bold);
}

// The button must have a child named "Caption" with a Text on it: both lookups are dereferenced
// directly, so renaming that child breaks the callers.
engine::Text& CaptionOf(engine::Button& button) {
    return *button.transform().Find("Caption")->gameObject().GetComponent<engine::Text>();
}

engine::Button& CardButton(engine::Transform& card, const std::string& name, float bottom, float top,
                           const glm::vec4& color, int textSize) {
    RectTransform& rect = UiFactory::Stretch(card, name, {0.1f, bottom}, {0.9f, top});
    return UiFactory::Button(rect, "", color, textSize);
}

// Thrown up from behind the title when the result celebrates.
engine::UIParticleBurst& BuildConfetti(engine::Transform& card) {
    RectTransform& rect = UiFactory::Place(card, "Confetti", {0.5f, 0.85f}, {0.0f, 0.0f}, glm::vec2(10.0f));
    rect.transform().SetAsFirstSibling();  // over the card, under its texts and buttons
    auto& confetti = rect.gameObject().AddComponent<engine::UIParticleBurst>();
    confetti.SetCount(CONFETTI_COUNT);
    confetti.SetSpreadAngle(140.0f);
    confetti.SetStartSpeed({700.0f, 1300.0f});
    confetti.SetLifetime({1.0f, 1.6f});
    // Even the fastest piece, thrown straight up at 1300, turns after 1300 / 1500 = 0.87 seconds,
    // inside the shortest life of 1 second, so the pieces are seen falling as well as rising.
    confetti.SetGravity(1500.0f);
    confetti.SetStartSize(26.0f);
    confetti.SetEndSize(12.0f);
    confetti.SetStartColor(Theme::GOLD);
    // Keeps the colour but drops its alpha to zero, so a piece fades out instead of vanishing at
    // full strength.
    confetti.SetEndColor({Theme::SECONDARY.r, Theme::SECONDARY.g, Theme::SECONDARY.b, 0.0f});
    confetti.SetRaycastTarget(false);
    return confetti;
}

void BuildReward(engine::Transform& card, game::PopupEndgame& popup, game::ResultPopupAnimator& show) {
    RectTransform& row = UiFactory::Stretch(card, "Reward", {0.0f, 0.42f}, {1.0f, 0.54f});
    RectTransform& coin =
        UiFactory::Place(row.transform(), "Coin", {0.5f, 0.5f}, {-75.0f, 0.0f}, {COIN_SIZE, COIN_SIZE});
    UiFactory::Panel(coin, Theme::GOLD, COIN_SIZE * 0.5f);
    // The negative inset pulls the text's left edge 15 units left of the row's middle, closer to
    // the coin; left alignment keeps that distance whatever the amount's length.
    RectTransform& amount =
        UiFactory::Stretch(row.transform(), "Amount", {0.5f, 0.0f}, {1.0f, 1.0f}, {-15.0f, 0.0f, 0.0f, 0.0f});
    engine::Text& label =
        UiFactory::Label(amount, "", Theme::HEADING_SIZE, Theme::GOLD, TextAlignment::MiddleLeft, true);
    popup.SetRewardText(&label);
    show.Reward = label;
    show.CoinOrigin = coin;
}

// The rewarded-video button: an "AD" tag beside twice the reward.
void BuildDoubleRewardButton(engine::Transform& card, game::PopupEndgame& popup) {
    engine::Button& button =
        CardButton(card, "DoubleRewardButton", 0.07f, 0.20f, Theme::GOLD, Theme::HEADING_SIZE);
    RectTransform& tag =
        UiFactory::Place(button.transform(), "AdTag", {0.0f, 0.5f}, {110.0f, 0.0f}, {130.0f, 80.0f});
    UiFactory::Panel(tag, Theme::TEXT_DARK, 24.0f);
    UiFactory::Label(UiFactory::Stretch(tag.transform(), "Text", glm::vec2(0.0f), glm::vec2(1.0f)), "AD",
                     Theme::SMALL_SIZE, Theme::GOLD, TextAlignment::MiddleCenter, true);
    button.OnClick.Subscribe<&game::PopupEndgame::DoubleCollectRV>(&popup);
    popup.SetDoubleRewardText(&CaptionOf(button));
    popup.SetDoubleRewardButton(&button.gameObject());
}

void BuildCollectButton(engine::Transform& card, game::PopupEndgame& popup) {
    engine::Button& button =
        CardButton(card, "CollectButton", 0.25f, 0.37f, Theme::PRIMARY, Theme::HEADING_SIZE);
    game::PopupEndgame* target = &popup;
    // Collect takes an argument that the click does not supply, so a lambda passes it. The lambda
    // copies the pointer and so stays usable after this function returns, as long as the popup
    // lives.
    button.OnClick.Subscribe(target, [target] { target->Collect(1); });
    popup.SetRewardButtonText(&CaptionOf(button));
}

}  // namespace

game::PopupEndgame& ResultPopupBuilder::Build(engine::Transform& canvas, const GoldCounter& gold) {
    RectTransform& root = UiFactory::Stretch(canvas, "PopupEndgame", glm::vec2(0.0f), glm::vec2(1.0f));
    UiFactory::Panel(root, BACKDROP, 0.0f);
    auto& group = root.gameObject().AddComponent<engine::CanvasGroup>();
    // Authored closed: invisible and letting touches through until the match's end opens it.
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);

    auto& popup = root.gameObject().AddComponent<game::PopupEndgame>();
    popup.SetCanvas(&group);

    RectTransform& card = UiFactory::Place(root.transform(), "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, CARD_SIZE);
    auto& show = root.gameObject().AddComponent<game::ResultPopupAnimator>();
    show.Card = card;
    show.CardPanel = UiFactory::Panel(card, Theme::PANEL, Theme::CORNER_RADIUS);
    engine::Text& title =
        CardLabel(card.transform(), "Title", 0.82f, 0.96f, Theme::TITLE_SIZE, Theme::GOLD, true);
    popup.SetTitleText(&title);
    show.Title = title;
    popup.SetDescriptionText(
        &CardLabel(card.transform(), "Description", 0.56f, 0.80f, Theme::BODY_SIZE, Theme::TEXT_DIM, false));
    BuildReward(card.transform(), popup, show);
    BuildCollectButton(card.transform(), popup);
    BuildDoubleRewardButton(card.transform(), popup);
    // Built last, yet it ends up first among the card's children, because BuildConfetti moves it
    // there.
    show.Confetti = BuildConfetti(card.transform());
    show.GoldCoin = gold.Coin;
    show.GoldCounter = gold.Amount;
    return popup;
}

}  // namespace app
