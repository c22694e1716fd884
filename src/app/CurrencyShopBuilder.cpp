#include "app/CurrencyShopBuilder.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/GameSounds.h"
#include "offers/FakeDayTimer.h"
#include "offers/GenericRewardAnimator.h"
#include "offers/HardCounter.h"
#include "offers/HideWhenPurchased.h"
#include "offers/ImageAnimationItemTemplate.h"
#include "offers/PurchaseBurstFX.h"
#include "offers/PurchaseConfig.h"
#include "offers/PurchaseElement.h"
#include "offers/ShopEvents.h"
#include "offers/ShopMenuOpener.h"
#include "offers/ShopView.h"
#include "offers/SoftCounter.h"
#include "offers/TextAnimatedItemTemplate.h"
#include "offers/VantorIAPManager.h"
#include "ui/NavBarManager.h"
#include "ui/Theme.h"

namespace app {

using engine::GameObject;
using engine::RectTransform;
using engine::TextAlignment;
using engine::Transform;
using offers::PurchaseConfig;
using ui::Theme;

namespace {

constexpr glm::vec2 TILE_SIZE{300.0f, 360.0f};
constexpr float TILE_SPACING = 30.0f;
constexpr int FULL_SHOP_COLUMNS = 3;
constexpr float BLOCK_HEADER_HEIGHT = 80.0f;
constexpr float PICTURE_SIZE = 110.0f;
// Rows of a tile, from its top: the quantities under the picture, then the old price.
constexpr float SOFT_TOP = 176.0f;
constexpr float HARD_TOP_UNDER_SOFT = 216.0f;
constexpr float OLD_PRICE_TOP = 222.0f;
constexpr float QUANTITY_HEIGHT = 42.0f;
constexpr glm::vec2 BUY_SIZE{250.0f, 70.0f};
constexpr float PRICE_ICON_SIZE = 44.0f;
constexpr glm::vec2 COUNTER_SIZE{300.0f, 100.0f};
constexpr float COUNTER_ICON_SIZE = 56.0f;
constexpr float PLUS_SIZE = 64.0f;
// The soft and hard quantities in their currencies' colours, so a tile reads without icons.
constexpr glm::vec4 SOFT_COLOR = Theme::GOLD;
constexpr glm::vec4 HARD_COLOR{0.55f, 0.85f, 1.0f, 1.0f};
// Opaque: the full shop covers the screens, and the software renderer fills opaque pixels cheaply.
constexpr glm::vec4 FULL_SHOP_BACKGROUND = Theme::SPACE_TOP;
constexpr glm::vec4 TILE_COLOR = Theme::PANEL_LIGHT;

// The authored blocks: which offers each shows, by ID, in order. Offers a block names that did not
// load are left out; an offer no block names is not shown.
struct Block {
    const char* Name;
    const char* Title;
    std::array<const char*, 4> Offers;
};
constexpr Block SPECIAL_BLOCK{
    "SpecialOffers", "SPECIAL OFFERS", {"welcome_gift", "first_sortie_crate", "rookie_crystals"}};
constexpr Block CHESTS_BLOCK{"Chests", "CHESTS", {"hangar_crate", "crystal_vault"}};
constexpr Block HARD_BLOCK{"HardCurrency", "CRYSTALS", {"crystal_pouch", "patrol_bounty"}};
constexpr Block SOFT_BLOCK{
    "SoftCurrency", "CREDITS", {"fuel_credits", "dockyard_payroll", "smugglers_haul", "sponsor_broadcast"}};
// The once-only pair that leaves the special block together once both are taken.
constexpr std::array<const char*, 2> ONCE_ONLY_PAIR{"welcome_gift", "first_sortie_crate"};
constexpr std::array<const char*, 4> SMALL_SHOP{"welcome_gift", "crystal_pouch", "fuel_credits",
                                                "dockyard_payroll"};

using Offers = std::vector<const PurchaseConfig*>;

const PurchaseConfig* Find(const Offers& offers, std::string_view id) {
    const auto found =
        std::ranges::find_if(offers, [id](const PurchaseConfig* offer) { return offer->ID == id; });
    return found != offers.end() ? *found : nullptr;
}

template <size_t N>
Offers Pick(const Offers& offers, const std::array<const char*, N>& ids) {
    Offers picked;
    for (const char* id : ids)
        if (id)
            if (const PurchaseConfig* offer = Find(offers, id)) picked.push_back(offer);
    return picked;
}

engine::Text& TileLabel(Transform& tile, const std::string& name, float top, float height, int size,
                        const glm::vec4& color) {
    RectTransform& rect =
        UiFactory::Stretch(tile, name, {0.0f, 1.0f}, {1.0f, 1.0f}, {12.0f, -top - height, 12.0f, top});
    engine::Text& text = UiFactory::Label(rect, "", size, color, TextAlignment::MiddleCenter, true);
    text.SetBestFit(true);
    text.SetBestFitMinSize(size / 2);
    return text;
}

// The old price and percent off only where the offer has them: the tile writes both whatever the
// offer, "-0%" included.
void BuildDiscount(Transform& tile, offers::PurchaseElement& element) {
    // A sticker on the picture's corner, inside the tile: the list's mask would cut what sticks out.
    RectTransform& badge =
        UiFactory::Place(tile, "PercentOff", {1.0f, 1.0f}, {-10.0f, -62.0f}, {110.0f, 50.0f}, {1.0f, 1.0f});
    UiFactory::Panel(badge, Theme::DANGER, 25.0f).SetRaycastTarget(false);
    element.PercentOff = UiFactory::Caption(badge.transform(), "Label", UiFactory::FULL_MIN,
                                            UiFactory::FULL_MAX, "", Theme::SMALL_SIZE, Theme::TEXT, true);
    // The old price, struck through.
    engine::Text& old = TileLabel(tile, "OldPrice", OLD_PRICE_TOP, 36.0f, 30, Theme::TEXT_DIM);
    element.OldPrice = old;
    RectTransform& strike =
        UiFactory::Place(old.transform(), "Strike", glm::vec2(0.5f), glm::vec2(0.0f), {70.0f, 4.0f});
    UiFactory::Panel(strike, Theme::DANGER, 0.0f).SetRaycastTarget(false);
}

void BuildBuyButton(Transform& tile, offers::PurchaseElement& element) {
    RectTransform& rect = UiFactory::Place(tile, "Buy", {0.5f, 0.0f}, {0.0f, 16.0f}, BUY_SIZE, {0.5f, 0.0f});
    engine::Button& button = UiFactory::Button(rect, "", Theme::PRIMARY, Theme::BODY_SIZE);
    RectTransform& icon = UiFactory::Place(rect.transform(), "CurrencyIcon", {0.0f, 0.5f}, {40.0f, 0.0f},
                                           glm::vec2(PRICE_ICON_SIZE));
    element.CurrencyIcon = UiFactory::Picture(icon);
    element.Price = UiFactory::Label(UiFactory::Full(rect.transform(), "Price", {70.0f, 0.0f, 16.0f, 0.0f}),
                                     "", Theme::BODY_SIZE, Theme::TEXT, TextAlignment::MiddleCenter, true);
    element.PurchaseButton = button;
    element.NonPurchasedParent = {rect.gameObject()};
    button.OnClick.Subscribe<&offers::PurchaseElement::OnClick>(&element);
}

// Shown instead of the buy button once a once-only offer is taken.
void BuildBoughtMark(Transform& tile, offers::PurchaseElement& element) {
    RectTransform& mark =
        UiFactory::Place(tile, "Bought", {0.5f, 0.0f}, {0.0f, 16.0f}, BUY_SIZE, {0.5f, 0.0f});
    UiFactory::Panel(mark, Theme::PANEL, BUY_SIZE.y * 0.5f).SetRaycastTarget(false);
    UiFactory::Caption(mark.transform(), "Label", UiFactory::FULL_MIN, UiFactory::FULL_MAX, "BOUGHT",
                       Theme::BODY_SIZE, Theme::SUCCESS, true);
    mark.gameObject().SetActive(false);
    element.PurchasedParent = {mark.gameObject()};
}

// A tile: title, picture, the quantities in their currencies' colours, the buy button with the
// price and its currency, and a burst of sparks when a purchase goes through.
void BuildTile(Transform& parent, const PurchaseConfig& offer, engine::SpriteLibrary* sprites) {
    RectTransform& tile = GameObject::Create(offer.ID, &parent).AddComponent<RectTransform>();
    tile.SetSizeDelta(TILE_SIZE);
    UiFactory::Panel(tile, TILE_COLOR, Theme::CORNER_RADIUS);
    auto& element = tile.gameObject().AddComponent<offers::PurchaseElement>();
    element.Config = &offer;
    element.SetSprites(sprites);
    element.Title = TileLabel(tile.transform(), "Title", 14.0f, 44.0f, Theme::SMALL_SIZE, Theme::TEXT);
    RectTransform& picture = UiFactory::Place(tile.transform(), "Picture", {0.5f, 1.0f}, {0.0f, -62.0f},
                                              glm::vec2(PICTURE_SIZE), {0.5f, 1.0f});
    element.Icon = {UiFactory::Picture(picture)};
    element.SoftCurrencyQuantity =
        TileLabel(tile.transform(), "Soft", SOFT_TOP, QUANTITY_HEIGHT, Theme::BODY_SIZE, SOFT_COLOR);
    // Below the soft quantity, or in its place when the offer grants no credits.
    const float hardTop = offer.SoftQuantity > 0 ? HARD_TOP_UNDER_SOFT : SOFT_TOP;
    element.HardCurrencyQuantity =
        TileLabel(tile.transform(), "Hard", hardTop, QUANTITY_HEIGHT, Theme::BODY_SIZE, HARD_COLOR);
    if (offer.PercentOff > 0) BuildDiscount(tile.transform(), element);
    BuildBuyButton(tile.transform(), element);
    if (offer.OnlyOnce) BuildBoughtMark(tile.transform(), element);
    element.FX = UiFactory::Full(tile.transform(), "FX").gameObject().AddComponent<offers::PurchaseBurstFX>();
    // A price the player cannot pay leads to the shop where it is earned.
    element.BackToShopWhenNotEnough = true;
}

// A row of tiles that wraps into lines of `columns`.
RectTransform& TileGrid(Transform& parent, const std::string& name, size_t count, int columns) {
    RectTransform& grid = UiFactory::Stretch(parent, name, {0.0f, 1.0f}, {1.0f, 1.0f});
    const auto rows = static_cast<float>((count + columns - 1) / columns);
    grid.SetSizeDelta({0.0f, rows * TILE_SIZE.y + std::max(0.0f, rows - 1.0f) * TILE_SPACING});
    grid.SetPivot({0.5f, 1.0f});
    grid.SetAnchoredPosition({0.0f, -BLOCK_HEADER_HEIGHT});
    auto& layout = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
    layout.SetCellSize(TILE_SIZE);
    layout.SetSpacing(glm::vec2(TILE_SPACING));
    layout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout.SetConstraintCount(columns);
    return grid;
}

// A titled block of the full shop, one child of its list, as tall as its header and tiles.
RectTransform& BuildBlock(Transform& list, const Block& block, const Offers& offers,
                          engine::SpriteLibrary* sprites) {
    const Offers shown = Pick(offers, block.Offers);
    RectTransform& rect = GameObject::Create(block.Name, &list).AddComponent<RectTransform>();
    RectTransform& header = UiFactory::Stretch(rect.transform(), "Header", {0.0f, 1.0f}, {1.0f, 1.0f},
                                               {0.0f, -BLOCK_HEADER_HEIGHT, 0.0f, 0.0f});
    UiFactory::Label(header, block.Title, Theme::BODY_SIZE, Theme::GOLD, TextAlignment::MiddleLeft, true);
    RectTransform& grid = TileGrid(rect.transform(), "Tiles", shown.size(), FULL_SHOP_COLUMNS);
    for (const PurchaseConfig* offer : shown) BuildTile(grid.transform(), *offer, sprites);
    rect.SetSizeDelta({0.0f, BLOCK_HEADER_HEIGHT + grid.SizeDelta().y});
    return rect;
}

// The special block: a countdown to the day's end beside its title, and the once-only pair as a
// group that goes once both are taken.
void DecorateSpecialBlock(RectTransform& block, const Offers& offers) {
    Transform& header = *block.transform().Find("Header");
    engine::Text& timer = UiFactory::Caption(header, "DayTimer", {0.5f, 0.0f}, {1.0f, 1.0f}, "",
                                             Theme::BODY_SIZE, Theme::TEXT, true, TextAlignment::MiddleRight);
    timer.gameObject().AddComponent<offers::FakeDayTimer>();
    auto& pair = block.gameObject().AddComponent<offers::HideWhenPurchased>();
    pair.Configs = Pick(offers, ONCE_ONLY_PAIR);
}

// A scroll view whose header and controls show and hide with its list. The view scrolls to its
// blocks in code; the player's drags still stop at the ends.
engine::ScrollRect& ScrollView(RectTransform& holder, RectTransform& area, UiFactory::ScrollAxis axis,
                               float spacing) {
    engine::ScrollRect& scroll = UiFactory::ScrollView(holder, area, axis, spacing);
    scroll.SetMovementType(engine::ScrollRect::MovementType::PlayerClamped);
    return scroll;
}

// A purchase's ring for every deal of the currency shop.
class DealSound final : public engine::Component {
protected:
    void OnEnable() override { offers::ShopEvents::OnDealBought.Subscribe(&Ring); }
    void OnDisable() override { offers::ShopEvents::OnDealBought.Unsubscribe(&Ring); }

private:
    static void Ring(const std::string& /*id*/) { game::GameSounds::Purchase(); }
};

// The view wakes shown, so it hears the shop's events from the start; it goes before the first
// frame is drawn unless the game opens on the Shop screen.
class ShopViewStart final : public engine::Component {
public:
    engine::Handle<offers::ShopView> View;

protected:
    void Start() override {
        const ui::NavBarManager* nav = ui::NavBarManager::Instance();
        if (offers::ShopView* view = View.Get();
            view && !(nav && nav->CurrentMenuType == ui::ScrollMenuType::Shop))
            view->Hide();
    }
};

// The close control: back to the small shop while the Shop screen is open, else the view goes.
class FullShopCloser final : public engine::Component {
public:
    engine::Handle<offers::ShopView> View;

    void Close() const {
        offers::ShopView* view = View.Get();
        if (!view) return;
        const ui::NavBarManager* nav = ui::NavBarManager::Instance();
        if (nav && nav->CurrentMenuType == ui::ScrollMenuType::Shop)
            view->ShowSmallShop();
        else
            view->Hide();
    }
};

engine::ScrollRect& BuildSmallShop(Transform& view, offers::ShopView& shopView, const Offers& offers,
                                   engine::SpriteLibrary* sprites) {
    // The band of the Shop screen above the gold shop's list.
    RectTransform& band = UiFactory::Stretch(view, "SmallShop", {0.0f, 0.585f}, {1.0f, 0.815f},
                                             {Theme::PADDING, 0.0f, Theme::PADDING, 0.0f});
    RectTransform& header = UiFactory::Stretch(band.transform(), "Header", {0.0f, 1.0f}, {1.0f, 1.0f},
                                               {0.0f, -BLOCK_HEADER_HEIGHT, 0.0f, 0.0f});
    UiFactory::Label(header, "CREDITS & CRYSTALS", Theme::BODY_SIZE, Theme::GOLD, TextAlignment::MiddleLeft,
                     true);
    RectTransform& more = UiFactory::Place(header.transform(), "More", {1.0f, 0.5f}, {0.0f, 0.0f},
                                           {260.0f, 70.0f}, {1.0f, 0.5f});
    UiFactory::Button(more, "MORE", Theme::SECONDARY, Theme::SMALL_SIZE)
        .OnClick.Subscribe<&offers::ShopView::ShowFullShop>(&shopView);
    RectTransform& list = UiFactory::Stretch(band.transform(), "List", {0.0f, 0.0f}, {1.0f, 1.0f},
                                             {0.0f, 0.0f, 0.0f, BLOCK_HEADER_HEIGHT});
    engine::ScrollRect& scroll = ScrollView(band, list, UiFactory::ScrollAxis::Horizontal, TILE_SPACING);
    for (const PurchaseConfig* offer : Pick(offers, SMALL_SHOP))
        BuildTile(scroll.Content()->transform(), *offer, sprites);
    return scroll;
}

engine::ScrollRect& BuildFullShop(Transform& view, offers::ShopView& shopView, const Offers& offers,
                                  engine::SpriteLibrary* sprites) {
    RectTransform& panel = UiFactory::Full(
        view, "FullShop",
        {0.0f, CurrencyShopBuilder::NAV_BAR_HEIGHT, 0.0f, CurrencyShopBuilder::TOP_BAR_HEIGHT});
    // Holds every tap over the screens beneath while it shows.
    UiFactory::Panel(panel, FULL_SHOP_BACKGROUND, 0.0f);
    UiFactory::Label(UiFactory::Stretch(panel.transform(), "Title", {0.0f, 1.0f}, {1.0f, 1.0f},
                                        {Theme::PADDING, -110.0f, 0.0f, 10.0f}),
                     "CURRENCY SHOP", Theme::HEADING_SIZE, Theme::TEXT, TextAlignment::MiddleLeft, true);
    RectTransform& close = UiFactory::Place(panel.transform(), "Close", {1.0f, 1.0f},
                                            {-Theme::PADDING, -20.0f}, {90.0f, 90.0f}, {1.0f, 1.0f});
    auto& closer = close.gameObject().AddComponent<FullShopCloser>();
    closer.View = shopView;
    UiFactory::Button(close, "X", Theme::DANGER, Theme::BODY_SIZE)
        .OnClick.Subscribe<&FullShopCloser::Close>(&closer);

    RectTransform& list =
        UiFactory::Full(panel.transform(), "List", {Theme::PADDING, 0.0f, Theme::PADDING, 130.0f});
    engine::ScrollRect& scroll = ScrollView(panel, list, UiFactory::ScrollAxis::Vertical, Theme::SPACING);
    Transform& content = scroll.Content()->transform();
    RectTransform& special = BuildBlock(content, SPECIAL_BLOCK, offers, sprites);
    DecorateSpecialBlock(special, offers);
    BuildBlock(content, CHESTS_BLOCK, offers, sprites);
    shopView.HardCurrencyCategory = BuildBlock(content, HARD_BLOCK, offers, sprites);
    shopView.SoftCurrencyCategory = BuildBlock(content, SOFT_BLOCK, offers, sprites);
    return scroll;
}

template <class Counter>
void BuildCounter(Transform& gold, const char* name, float right, std::string_view icon,
                  offers::ShopViewCategory category, engine::SpriteLibrary* sprites) {
    RectTransform& plate =
        UiFactory::Place(gold, name, {0.0f, 0.5f}, {-right, 0.0f}, COUNTER_SIZE, {1.0f, 0.5f});
    UiFactory::Panel(plate, Theme::PANEL, COUNTER_SIZE.y * 0.5f);
    RectTransform& iconRect = UiFactory::Place(plate.transform(), "Icon", {0.0f, 0.5f}, {46.0f, 0.0f},
                                               glm::vec2(COUNTER_ICON_SIZE));
    engine::Image& image = UiFactory::Picture(iconRect);
    image.SetSprite(UiFactory::SpriteOrNone(sprites, icon));
    engine::Text& amount =
        UiFactory::Label(UiFactory::Full(plate.transform(), "Amount", {78.0f, 0.0f, PLUS_SIZE + 20.0f, 0.0f}),
                         "0", Theme::SMALL_SIZE, Theme::TEXT, TextAlignment::MiddleRight, true);
    // Large balances shrink rather than cut.
    amount.SetBestFit(true);
    amount.SetBestFitMinSize(Theme::SMALL_SIZE / 2);
    RectTransform& plus = UiFactory::Place(plate.transform(), "Plus", {1.0f, 0.5f}, {-15.0f, 0.0f},
                                           glm::vec2(PLUS_SIZE), {1.0f, 0.5f});
    auto& opener = plus.gameObject().AddComponent<offers::ShopMenuOpener>();
    opener.Category = category;
    UiFactory::Button(plus, "+", Theme::SUCCESS, Theme::HEADING_SIZE)
        .OnClick.Subscribe<&offers::ShopMenuOpener::OnClicked>(&opener);

    auto& counter = plate.gameObject().AddComponent<Counter>();
    counter.QuantityText = amount;
    counter.RegisterAnim = true;
    counter.AnimDestination = image;
}

}  // namespace

void CurrencyShopBuilder::BuildManagers(Transform& canvas) {
    GameObject& managerObject = GameObject::Create("VantorIAPManager");
    auto& manager = managerObject.AddComponent<offers::VantorIAPManager>();
    managerObject.AddComponent<DealSound>();
    manager.SoftIcon = SOFT_ICON;
    manager.HardIcon = HARD_ICON;
    manager.RVIcon = RV_ICON;

    // Idle fly-in items rest at the canvas's centre, under everything that covers it.
    RectTransform& layer =
        UiFactory::Place(canvas, "Rewards", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f));
    auto& animator =
        UiFactory::Place(canvas, "RewardAnimator", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f))
            .gameObject()
            .AddComponent<offers::GenericRewardAnimator>();
    engine::Resources& resources = engine::Resources::Current();
    animator.SetReferences({&offers::ImageAnimationItemTemplate::Register(resources),
                            &offers::TextAnimatedItemTemplate::Register(resources), &layer});
}

void CurrencyShopBuilder::BuildCounters(Transform& gold, engine::SpriteLibrary* sprites) {
    BuildCounter<offers::HardCounter>(gold, "HardCounter", Theme::SPACING, HARD_ICON,
                                      offers::ShopViewCategory::Hard, sprites);
    BuildCounter<offers::SoftCounter>(gold, "SoftCounter", Theme::SPACING * 2.0f + COUNTER_SIZE.x, SOFT_ICON,
                                      offers::ShopViewCategory::Soft, sprites);
}

offers::ShopView& CurrencyShopBuilder::BuildView(Transform& canvas, const Offers& offers,
                                                 engine::SpriteLibrary* sprites) {
    RectTransform& root = UiFactory::Full(canvas, "CurrencyShop");
    auto& view = root.gameObject().AddComponent<offers::ShopView>();
    view.ScrollViewSmallShop = BuildSmallShop(root.transform(), view, offers, sprites);
    view.ScrollViewFullShop = BuildFullShop(root.transform(), view, offers, sprites);
    root.gameObject().AddComponent<ShopViewStart>().View = view;
    return view;
}

}  // namespace app
