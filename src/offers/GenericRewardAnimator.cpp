/*
 * Plays reward fly-ins on pooled icons and texts. AnimateCurrency checks its input, takes a burst,
 * places the items and builds one sequence, whose last step is Finish: it hands the items back to
 * the pools and calls the final callback. An item in flight is listed both in its burst and in a
 * moving list, so Clear can collect items without going through the bursts. Tween callbacks hold
 * raw pointers to bursts; these stay valid because each burst has its own heap object, which is
 * reused and not erased while the animator lives.
 */
#include "offers/GenericRewardAnimator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace offers {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;

constexpr float SCATTER_DURATION = 0.3f;
// The gap before icon k + 1 takes off shrinks by STAGGER_STEP per icon until it is gone.
constexpr float STAGGER = 0.1f;
constexpr float STAGGER_STEP = 0.005f;
// Later icons fly faster, down to MIN_FLIGHT_DURATION.
constexpr float FLIGHT_DURATION = 0.7f;
constexpr float FLIGHT_STEP = 0.02f;
constexpr float MIN_FLIGHT_DURATION = 0.1f;
// A call with nothing to fly still ends this long after it starts.
constexpr float EMPTY_DURATION = 1.0f;
constexpr glm::vec3 TEXT_OFFSET{0.0f, 100.0f, 0.0f};
constexpr float TEXT_SHOW_TIME = 0.5f;
constexpr float TEXT_RISE = 200.0f;
constexpr float TEXT_RISE_DURATION = 1.0f;
constexpr float TEXT_FADE_DURATION = 2.0f;

// Icon 0 flies for 0.7 s and icon 10 for 0.5 s; from about icon 30 on the floor of 0.1 s holds.
float FlightDuration(int k) {
    return std::max(MIN_FLIGHT_DURATION, FLIGHT_DURATION - FLIGHT_STEP * static_cast<float>(k));
}

// The gap is 0.1 s after icon 0, 0.05 s after icon 10 and none from about icon 20 on, so the icons
// after that take off together. Without the floor at 0, later icons would start before earlier
// ones.
float StaggerAfter(int k) {
    return std::max(0.0f, STAGGER - STAGGER_STEP * static_cast<float>(k));
}

// "+ 250", written without a heap string.
void ShowAmount(engine::Text& label, int qty) {
    // The longest 32-bit int, "-2147483648", takes 11 characters, 13 with the prefix, so the
    // number always fits.
    std::array<char, 16> buffer{'+', ' '};
    const char* end = std::to_chars(buffer.data() + 2, buffer.data() + buffer.size(), qty).ptr;
    label.SetText(std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
}

// On `origin`'s pivot offset by `local`, at scale 1 in its space, then under `flightParent` where it
// stands.
void PlaceOn(Transform& item, const RectTransform& origin, Transform& flightParent, glm::vec3 local) {
    item.SetParent(&origin.transform(), false);
    item.SetLocalPosition(local);
    item.SetLocalScale(glm::vec3(1.0f));
    // Keeping the world pose turns the spot on the origin into the flight parent's space;
    // otherwise the same local numbers would mean another place there.
    item.SetParent(&flightParent, true);
}

template <class Item>
Item* TakeReady(RingQueue<engine::Handle<Item>>& ready) {
    // An item destroyed with its scene reads empty: the next one serves.
    while (!ready.Empty())
        if (Item* item = ready.Pop().Get()) return item;
    // Null tells the caller to make a new item; the dead handles met on the way have left the
    // queue.
    return nullptr;
}

template <class Item, class Data>
Item& MakeItem(const engine::Template<Data>& base) {
    GameObject& copy = base.Instantiate();
    copy.transform().SetLocalScale(glm::vec3(1.0f));
    // The template's root must carry an Item, as the result is used without a test.
    return *copy.GetComponent<Item>();
}

}  // namespace

void GenericRewardAnimator::AnimateCurrency(int qty, int steps, RectTransform* origin,
                                            RectTransform* destination, glm::vec2 size, bool useText,
                                            bool useCurrency, Callback tickCallback, Callback finalCallback,
                                            float delay, Transform* parent, float circleSize,
                                            const engine::Sprite* icon) {
    if (steps == 0 || qty == 0) {
        if (finalCallback) finalCallback();
        return;
    }
    // The stored origin and destination are handles, so one destroyed since it was set reads as
    // null here and is then caught by CanAnimate.
    if (!origin) origin = _nextOrigin.Get();
    if (!destination) destination = _nextDestination.Get();
    // Overlapping calls share this member, but PrepareText and Scatter read it before this call
    // returns, so a later call does not change a burst already built.
    _circleSize = circleSize;
    // A set-up fault still runs the final callback, so a caller waiting for it goes on; the ticks
    // are left out.
    if (!CanAnimate(origin, destination, useText, useCurrency)) {
        if (finalCallback) finalCallback();
        return;
    }

    Burst& burst = AcquireBurst(std::move(tickCallback), std::move(finalCallback));
    // With both flags off the origin may be null, so it is dereferenced only in here. The burst
    // still plays an empty sequence that ends in the final callback.
    if (useCurrency || useText) {
        Transform& flightParent = parent ? *parent : FindRootCanvasTransform(origin->transform());
        if (useCurrency)
            for (int i = 0; i < steps; ++i) LaunchIcon(burst, *origin, flightParent, size, icon);
        if (useText) PrepareText(burst, qty, *origin, flightParent);
    }
    AnimateSingleCurrency(burst, destination, delay);
}

void GenericRewardAnimator::Clear() {
    for (const engine::Sequence& sequence : _playingSequences)
        if (sequence.IsActive()) sequence.Kill(true);
    _playingSequences.clear();
    for (const engine::Handle<ImageAnimationItem>& handle : _movingItems) {
        ImageAnimationItem* item = handle.Get();
        if (!item) continue;
        item->transform().SetLocalScale(glm::vec3(1.0f));
        item->Img->SetSprite({});
        // The item stays under its flight parent, which does no harm: PlaceOn sets parent,
        // position and scale afresh at the next use.
        item->gameObject().SetActive(false);
        _readyItems.Push(handle);
    }
    _movingItems.clear();
    for (const engine::Handle<TextAnimatedItem>& handle : _movingTexts) {
        TextAnimatedItem* text = handle.Get();
        if (!text) continue;
        text->transform().SetLocalScale(glm::vec3(1.0f));
        text->gameObject().SetActive(false);
        _readyTexts.Push(handle);
    }
    _movingTexts.clear();
    // Release drops the final callback uncalled and kills the text's rise and fade, which the
    // sequences above do not contain.
    for (const std::unique_ptr<Burst>& burst : _bursts)
        if (burst->InUse) Release(*burst);
}

void GenericRewardAnimator::SetNextOrigin(RectTransform* origin) {
    _nextOrigin = origin ? origin : &RectTransform::Of(gameObject());
}

void GenericRewardAnimator::SetNextDestination(RectTransform* dest) {
    _nextDestination = dest ? dest : &RectTransform::Of(gameObject());
}

Transform& GenericRewardAnimator::FindRootCanvasTransform(Transform& t) {
    engine::Canvas* root = engine::Canvas::RootCanvasOf(t);
    return root ? root->transform() : t;
}

void GenericRewardAnimator::Awake() {
    RegisterInstance(*this);
}

// Items in flight go back to the pools as soon as the animator is disabled.
void GenericRewardAnimator::OnDisable() {
    Clear();
}

// Goes through all the checks instead of stopping at the first, so one call can report several
// faults. A text alone needs no destination.
bool GenericRewardAnimator::CanAnimate(const RectTransform* origin, const RectTransform* destination,
                                       bool useText, bool useCurrency) {
    bool ready = true;
    if ((useText || useCurrency) && !origin) {
        Report(Fault::NoOrigin, "no origin: pass one or set it with SetNextOrigin");
        ready = false;
    }
    if (useCurrency && !destination) {
        Report(Fault::NoDestination, "no destination: pass one or set it with SetNextDestination");
        ready = false;
    }
    if (useCurrency && !references.BaseItem) {
        Report(Fault::NoBaseItem, "references.BaseItem is missing");
        ready = false;
    }
    if (useText && !references.BaseText) {
        Report(Fault::NoBaseText, "references.BaseText is missing");
        ready = false;
    }
    return ready;
}

// The bits are never cleared, so a fault that comes back after being put right stays silent for
// this animator.
void GenericRewardAnimator::Report(Fault fault, const char* message) {
    const auto bit = static_cast<std::size_t>(fault);
    if (_reportedFaults.test(bit)) return;
    _reportedFaults.set(bit);
    engine::Log::Error(message, "GenericRewardAnimator");
}

GenericRewardAnimator::Burst& GenericRewardAnimator::AcquireBurst(Callback tick, Callback finalCallback) {
    // A tick that calls Clear leaves its burst not in use while its function is still running.
    // Handing that burst out would overwrite the running function, hence the second test.
    const auto spare = std::find_if(_bursts.begin(), _bursts.end(), [](const std::unique_ptr<Burst>& burst) {
        return !burst->InUse && !burst->Ticking;
    });
    Burst& burst = spare != _bursts.end() ? **spare : *_bursts.emplace_back(std::make_unique<Burst>());
    burst.InUse = true;
    burst.Tick = std::move(tick);
    burst.Final = std::move(finalCallback);
    return burst;
}

void GenericRewardAnimator::Release(Burst& burst) {
    burst.Items.clear();
    burst.Text.Reset();
    // A pooled text must not keep rising or fading into its next use.
    burst.TextRise.Kill();
    burst.TextFade.Kill();
    // Destroying a std::function during its own call is undefined, so a running tick is left in
    // place until AcquireBurst overwrites it.
    if (!burst.Ticking) burst.Tick = nullptr;
    burst.Final = nullptr;
    burst.InUse = false;
}

ImageAnimationItem& GenericRewardAnimator::TakeItem() {
    if (ImageAnimationItem* item = TakeReady(_readyItems)) return *item;
    return MakeItem<ImageAnimationItem>(*references.BaseItem);
}

TextAnimatedItem& GenericRewardAnimator::TakeText() {
    if (TextAnimatedItem* text = TakeReady(_readyTexts)) return *text;
    return MakeItem<TextAnimatedItem>(*references.BaseText);
}

void GenericRewardAnimator::LaunchIcon(Burst& burst, RectTransform& origin, Transform& flightParent,
                                       glm::vec2 size, const engine::Sprite* icon) {
    ImageAnimationItem& item = TakeItem();
    burst.Items.emplace_back(item);
    _movingItems.emplace_back(item);
    // Set at each launch, since a pooled icon still has the size of its last use.
    item.Img->rectTransform().SetSizeDelta(size);
    PlaceOn(item.Tr->transform(), origin, flightParent, glm::vec3(0.0f));
    if (icon) item.Img->SetSprite(*icon);
}

void GenericRewardAnimator::PrepareText(Burst& burst, int qty, RectTransform& origin,
                                        Transform& flightParent) {
    TextAnimatedItem& text = TakeText();
    burst.Text = text;
    text.Tr->SetSizeDelta(glm::vec2(_circleSize));
    ShowAmount(*text.Text, qty);
    // Hidden until ShowText, which the sequence calls TEXT_SHOW_TIME after the delay.
    text.gameObject().SetActive(false);
    _movingTexts.emplace_back(text);
    PlaceOn(text.Tr->transform(), origin, flightParent, TEXT_OFFSET);
}

// Example with no delay and three icons: all scatter from 0 to 0.3 s, take off at 0.3, 0.4 and
// 0.495 s, fly for 0.7, 0.68 and 0.66 s, and land at 1.0, 1.08 and 1.155 s.
void GenericRewardAnimator::AnimateSingleCurrency(Burst& burst, const RectTransform* destination,
                                                  float delay) {
    const engine::Sequence sequence = engine::Tweens::Sequence();
    burst.Sequence = sequence;
    _playingSequences.push_back(sequence);
    Burst* owner = &burst;
    if (burst.Text) sequence.InsertCallback(delay + TEXT_SHOW_TIME, [owner] { ShowText(*owner); });
    // Gives a burst without icons some length, so its ending does not come right at the start.
    if (burst.Items.empty()) sequence.AppendInterval(EMPTY_DURATION);

    // Read once, so the icons do not follow a destination that moves later. The zero stands in
    // only when no icon flies, as CanAnimate demands a destination for icons.
    const glm::vec3 landing = destination ? destination->transform().Position() : glm::vec3(0.0f);
    float stagger = 0.0f;
    for (int k = 0; k < static_cast<int>(burst.Items.size()); ++k) {
        if (ImageAnimationItem* item = burst.Items[k].Get()) {
            // Visible on the origin from now, through the delay.
            item->gameObject().SetActive(true);
            sequence.Insert(delay, Scatter(*item->Tr));
            InsertFlight(burst, *item, k, delay + SCATTER_DURATION + stagger, landing);
        }
        // Advances even for an icon that is gone, which keeps the timing of the others.
        stagger += StaggerAfter(k);
    }
    // Appended, not inserted at the last icon's landing, because that may not be the latest one:
    // the gap after icon 17 is 0.015 s but the next flight is 0.02 s shorter, so icon 18 lands
    // first.
    sequence.AppendCallback([this, owner] { Finish(*owner); });
}

// The offset is at most _circleSize long: a random (0.6, -0.5) with a size of 100 moves the icon
// by (60, -50). The start is read here, so PlaceOn must have run before.
engine::Tween GenericRewardAnimator::Scatter(RectTransform& icon) const {
    const glm::vec2 offset = engine::Random::Shared().InsideUnitCircle() * _circleSize;
    return engine::UiTweens::AnchorPos(icon, icon.AnchoredPosition() + offset, SCATTER_DURATION)
        .SetEase(engine::Ease::OutQuad);
}

void GenericRewardAnimator::InsertFlight(Burst& burst, ImageAnimationItem& item, int k, float takeOff,
                                         glm::vec3 landing) {
    const float flight = FlightDuration(k);
    Burst* owner = &burst;
    burst.Sequence.InsertCallback(takeOff + flight, [owner] { Tick(*owner); });
    // A handle and not a pointer, since the icon may be destroyed before it lands. Landing only
    // hides it; it rejoins the pool in Finish, with the rest of its burst.
    const engine::Handle<GameObject> icon(item.gameObject());
    burst.Sequence.Insert(takeOff, engine::Tweens::Move(item.transform(), landing, flight)
                                       .SetEase(engine::Ease::OutQuad)
                                       .OnComplete([icon] {
                                           if (GameObject* landed = icon.Get()) landed->SetActive(false);
                                       }));
}

void GenericRewardAnimator::ShowText(Burst& burst) {
    TextAnimatedItem* text = burst.Text.Get();
    if (!text) return;
    // The last use may have left a pooled text faded out.
    text->Text->SetAlpha(1.0f);
    text->gameObject().SetActive(true);
    Transform& label = text->Tr->transform();
    burst.TextRise =
        engine::Tweens::LocalMoveY(label, label.LocalPosition().y + TEXT_RISE, TEXT_RISE_DURATION);
    burst.TextFade = engine::UiTweens::Fade(*text->Text, 0.0f, TEXT_FADE_DURATION);
}

void GenericRewardAnimator::Tick(Burst& burst) {
    if (!burst.Tick) return;
    // The callback may call AnimateCurrency or Clear; the flag keeps this burst's function in
    // place until it returns.
    burst.Ticking = true;
    burst.Tick();
    burst.Ticking = false;
}

void GenericRewardAnimator::Finish(Burst& burst) {
    for (const engine::Handle<ImageAnimationItem>& handle : burst.Items) {
        // Erased even when the icon is gone, so dead handles do not pile up in the list.
        std::erase(_movingItems, handle);
        if (ImageAnimationItem* item = handle.Get()) {
            _readyItems.Push(handle);
            Park(*item);
        }
    }
    std::erase(_playingSequences, burst.Sequence);
    if (TextAnimatedItem* text = burst.Text.Get()) {
        _readyTexts.Push(burst.Text);
        std::erase(_movingTexts, burst.Text);
        Park(*text);
    }
    // Taken out first: the callback may start the next fly-in, which can reuse this burst.
    const Callback finalCallback = std::move(burst.Final);
    // Empties Items and Text, so it must follow the return of both to the pools.
    Release(burst);
    if (finalCallback) finalCallback();
}

// Without a DefaultLayer the item is left with no parent.
void GenericRewardAnimator::Park(engine::Component& item) const {
    RectTransform* layer = references.DefaultLayer.Get();
    item.transform().SetParent(layer ? &layer->transform() : nullptr, false);
    item.gameObject().SetActive(false);
}

}  // namespace offers
