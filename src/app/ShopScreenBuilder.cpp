/*
 * Builds the shop: a header, a scrolled list with a block of ship tiles and one of weapon tiles,
 * and two popups on a canvas of their own. Build rasterises the shared pictures first, then makes
 * a tile per catalogue entry through BuildTile, then both popups through BuildPopupRoot,
 * BuildStatBars and BuildSale, and last adds the menu that joins the list to the popups. Positions
 * are fractions of the parent or canvas units, and many bands follow closely on each other, so
 * moving one means checking the next. Without a sprite library the same tree is built with empty
 * pictures.
 */
#include "app/ShopScreenBuilder.h"

#include <string>

#include "app/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/VectorImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameSounds.h"
#include "game/PopupContentPop.h"
#include "game/ResourcesManager.h"
#include "game/ShipTemplate.h"
#include "game/WeaponTemplate.h"
#include "shop/ShopIcons.h"
#include "shop/ShopItemShip.h"
#include "shop/ShopItemWeapon.h"
#include "shop/ShopMenu.h"
#include "shop/ShopPopupShip.h"
#include "shop/ShopPopupWeapon.h"
#include "shop/ShopProfileLabel.h"
#include "ui/Theme.h"

namespace app {

using engine::GameObject;
using engine::RectTransform;
using engine::TextAlignment;
using engine::Transform;
using ui::Theme;

namespace {

// Pictures are rasterised for the default 540x960 window, half a pixel per canvas unit, so there
// the software renderer copies them 1:1 instead of stretching them; item icons (128 pixels) show
// at 256 units for the same reason.
constexpr float PIXELS_PER_UNIT = 0.5f;
constexpr float ITEM_ICON_SIZE = 256.0f;

// Two tiles to a row fill the list's 960 units inside its padding.
constexpr int COLUMNS = 2;
// Measured from a tile's bottom, the price covers 18 to 86, the name 0.2 to 0.31 of 480, which is
// 96 to 148.8, and the frame 170 to 460. A change to this height, FRAME_SIZE or PRICE_SIZE has to
// keep the three apart.
constexpr glm::vec2 CELL_SIZE{465.0f, 480.0f};
constexpr glm::vec2 CELL_SPACING{30.0f, 30.0f};
constexpr float BLOCK_HEADER_HEIGHT = 90.0f;
constexpr float FRAME_SIZE = 290.0f;  // the picture frame around a tile's icon
constexpr float FRAME_TOP = 20.0f;
constexpr glm::vec2 PRICE_SIZE{240.0f, 68.0f};
constexpr float MARKER_SIZE = 80.0f;
constexpr float COIN_SIZE = 40.0f;

constexpr glm::vec2 CARD_SIZE{920.0f, 1400.0f};
constexpr float STAT_ROW_HEIGHT = 0.055f;  // of the card
constexpr float STAT_ROW_STEP = 0.07f;
// A software renderer pays for every pixel it fills, more for a see-through one: the list lies
// straight on the scene's background, the popup's card is opaque and its full-screen backdrop,
// which holds every tap, is not drawn at all.
constexpr glm::vec4 OPAQUE_PANEL{Theme::PANEL.x, Theme::PANEL.y, Theme::PANEL.z, 1.0f};
constexpr glm::vec4 INVISIBLE{0.0f};

// A pressed button dims a little, a disabled one goes dark enough to swallow its caption, so the
// two never look alike; both stay opaque, which the software renderer fills cheaply.
constexpr engine::ColorBlock BUTTON_COLORS{
    .NormalColor = {1.0f, 1.0f, 1.0f, 1.0f},
    .HighlightedColor = {0.94f, 0.94f, 0.94f, 1.0f},
    .PressedColor = {0.72f, 0.72f, 0.72f, 1.0f},
    .SelectedColor = {1.0f, 1.0f, 1.0f, 1.0f},
    .DisabledColor = {0.3f, 0.3f, 0.36f, 1.0f},
};

// The shop's own pictures; all empty without a sprite library.
struct Pictures {
    engine::Sprite FrameLocked;
    engine::Sprite FrameUnlocked;
    engine::Sprite PriceBackground;
    engine::Sprite MissingIcon;
};

// A rounded plate with an outline of `pixelSize` pixels, for an element of that size / PIXELS_PER_UNIT.
engine::Sprite Plate(engine::SpriteLibrary& sprites, std::string_view name, glm::ivec2 pixelSize,
                     float radius, const glm::vec4& fill, const glm::vec4& outline) {
    // The drawing is as large as the raster, so one drawing unit is one pixel, and `radius` and
    // the stroke width are in pixels: callers scale canvas units first. The rectangle keeps a
    // margin of one pixel, so a 145-pixel plate runs from 1 to 144.
    const glm::vec2 size(pixelSize);
    engine::VectorImage image{size};
    image.AddRoundedRect({1.0f, 1.0f, size.x - 2.0f, size.y - 2.0f}, radius, engine::VectorPaint::Solid(fill))
        .WithStroke(outline, 3.0f);
    return sprites.FromVector(name, image, pixelSize);
}

glm::ivec2 Pixels(glm::vec2 units) {
    // Rounds before the cast, which would cut the fraction off. The 290-unit frame becomes 145
    // pixels and the 240 by 68 price plate 120 by 34.
    return glm::ivec2(glm::round(units * PIXELS_PER_UNIT));
}

// The usual "picture" sign: a frame with a sun over two hills.
engine::Sprite MissingIcon(engine::SpriteLibrary& sprites) {
    // 128 pixels is ITEM_ICON_SIZE * PIXELS_PER_UNIT, so the sign is shown at the scale it was
    // drawn for. y grows downwards here: the sun at 42 stands above the hills' base at 100.
    constexpr float SIZE = 128.0f;
    engine::VectorImage image({SIZE, SIZE});
    image.AddRoundedRect({8.0f, 8.0f, 112.0f, 112.0f}, 20.0f, engine::VectorPaint::Solid(Theme::PANEL_LIGHT))
        .WithStroke(Theme::TEXT_DIM, 5.0f);
    image.AddCircle({86.0f, 42.0f}, 12.0f, engine::VectorPaint::Solid(Theme::TEXT_DIM));
    image.AddPolygon({{22.0f, 100.0f}, {52.0f, 58.0f}, {72.0f, 82.0f}, {84.0f, 68.0f}, {106.0f, 100.0f}},
                     engine::VectorPaint::Solid(Theme::TEXT_DIM));
    return sprites.FromVector(ShopScreenBuilder::MISSING_ICON_SPRITE, image, {int(SIZE), int(SIZE)});
}

Pictures MakePictures(engine::SpriteLibrary* sprites) {
    if (!sprites) return {};
    const glm::ivec2 frame = Pixels(glm::vec2(FRAME_SIZE));
    const float frameRadius = Theme::CORNER_RADIUS * PIXELS_PER_UNIT;
    // Radii are turned into pixels like the sizes. The price plate's is 68 * 0.5 * 0.5 = 17, half
    // its 34 pixels of height, which makes both ends round. The initialisers must follow the order
    // of the fields in Pictures.
    return {
        .FrameLocked = Plate(*sprites, ShopScreenBuilder::FRAME_LOCKED_SPRITE, frame, frameRadius,
                             Theme::SPACE_TOP, Theme::TEXT_DIM),
        .FrameUnlocked = Plate(*sprites, ShopScreenBuilder::FRAME_UNLOCKED_SPRITE, frame, frameRadius,
                               Theme::PANEL_LIGHT, Theme::PRIMARY),
        .PriceBackground = Plate(*sprites, ShopScreenBuilder::PRICE_BACKGROUND_SPRITE, Pixels(PRICE_SIZE),
                                 PRICE_SIZE.y * 0.5f * PIXELS_PER_UNIT, Theme::TEXT_DARK, Theme::GOLD),
        .MissingIcon = MissingIcon(*sprites),
    };
}

engine::Button& ShopButton(RectTransform& rect, std::string_view caption, const glm::vec4& color) {
    engine::Button& button = UiFactory::Button(rect, caption, color, Theme::BODY_SIZE);
    button.SetColors(BUTTON_COLORS);
    return button;
}

// Where a tile shows its item's icon, centred in the picture frame.
RectTransform& ItemIconRect(Transform& tile, const std::string& name) {
    // The icon is a child of the tile, not of the frame, so its offset repeats FRAME_TOP: the
    // inset is (290 - 256) / 2 = 17 and the icon starts 37 units below the tile's top. Moving the
    // frame by anything but FRAME_TOP or FRAME_SIZE would leave the icon behind.
    const float inset = (FRAME_SIZE - ITEM_ICON_SIZE) * 0.5f;
    return UiFactory::Place(tile, name, {0.5f, 1.0f}, {0.0f, -FRAME_TOP - inset}, glm::vec2(ITEM_ICON_SIZE),
                            {0.5f, 1.0f});
}

// A coin beside an amount in gold.
engine::Text& PriceTag(Transform& parent, float coinX, glm::vec4 amountInset, int textSize,
                       TextAlignment alignment) {
    // The coin hangs on the parent's left edge at mid-height, and the amount is stretched over the
    // whole parent, so `amountInset` has to keep the text clear of the coin. A radius of half the
    // size makes the plate a circle.
    RectTransform& coin =
        UiFactory::Place(parent, "Coin", {0.0f, 0.5f}, {coinX, 0.0f}, {COIN_SIZE, COIN_SIZE});
    UiFactory::Panel(coin, Theme::GOLD, COIN_SIZE * 0.5f).SetRaycastTarget(false);
    return UiFactory::Label(UiFactory::Full(parent, "Amount", amountInset), "", textSize, Theme::GOLD,
                            alignment, true);
}

// ---- Screen ----

void BuildHeader(Transform& screen) {
    UiFactory::Caption(screen, "Title", {0.0f, 0.86f}, {1.0f, 0.93f}, "SHOP", Theme::HEADING_SIZE,
                       Theme::TEXT, true);
    engine::Text& profile = UiFactory::Caption(screen, "Profile", {0.0f, 0.82f}, {1.0f, 0.86f}, "",
                                               Theme::SMALL_SIZE, Theme::TEXT_DIM);
    profile.gameObject().AddComponent<shop::ShopProfileLabel>().SetLabel(&profile);
}

float GridHeight(size_t count) {
    // Rounds up in integers: 5 items give (5 + 1) / 2 = 3 rows and 3 * 480 + 2 * 30 = 1500 units.
    // An empty block gets 0, where the formula alone would give -30.
    const auto rows = static_cast<float>((count + COLUMNS - 1) / COLUMNS);
    return rows > 0.0f ? rows * CELL_SIZE.y + (rows - 1.0f) * CELL_SPACING.y : 0.0f;
}

// A titled block of the list; returns the grid its tiles go into.
Transform& BuildBlock(Transform& list, const std::string& title, size_t count) {
    RectTransform& header = GameObject::Create(title + "Header", &list).AddComponent<RectTransform>();
    header.SetSizeDelta({0.0f, BLOCK_HEADER_HEIGHT});
    UiFactory::Label(header, title, Theme::BODY_SIZE, Theme::GOLD, TextAlignment::MiddleLeft, true);

    // The list sizes its children by their own height, so the grid gets the height of its rows.
    RectTransform& grid = GameObject::Create(title, &list).AddComponent<RectTransform>();
    grid.SetSizeDelta({0.0f, GridHeight(count)});
    auto& layout = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
    layout.SetCellSize(CELL_SIZE);
    layout.SetSpacing(CELL_SPACING);
    // GridHeight counts its rows with the same COLUMNS, so the layout is held to that number; if
    // it chose its own, the rows could need more or less height than the grid was given.
    layout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout.SetConstraintCount(COLUMNS);
    return grid.transform();
}

// The parts every tile has: the picture frame with the icon in it, the name, the price and the
// selection marker with `markerText` on it. The whole tile takes the tap; the frame shows it.
template <class Item>
Item& BuildTile(Transform& grid, const std::string& name, const Pictures& pictures,
                const glm::vec4& markerColor, std::string_view markerText) {
    RectTransform& tile = GameObject::Create(name, &grid).AddComponent<RectTransform>();
    // An invisible plate over the full 465 by 480 cell, so that a tap beside the frame counts too.
    // The frame, the price background and the marker have their raycasts turned off and leave the
    // tap to it.
    UiFactory::Panel(tile, INVISIBLE, 0.0f);
    auto& button = tile.gameObject().AddComponent<engine::Button>();
    button.OnClick.Subscribe(&game::GameSounds::ButtonTap);
    button.SetColors(BUTTON_COLORS);
    Item& item = tile.gameObject().AddComponent<Item>();
    // The handler belongs to the base class, so the item is passed as a ShopItem; this lets one
    // line serve ships and weapons.
    button.OnClick.Subscribe<&shop::ShopItem::OnClick>(static_cast<shop::ShopItem*>(&item));

    RectTransform& frameRect = UiFactory::Place(tile.transform(), "Frame", {0.5f, 1.0f}, {0.0f, -FRAME_TOP},
                                                glm::vec2(FRAME_SIZE), {0.5f, 1.0f});
    engine::Image& frame = UiFactory::Panel(frameRect, glm::vec4(1.0f), Theme::CORNER_RADIUS);
    frame.SetRaycastTarget(false);
    button.SetTargetGraphic(&frame);
    item.SetFrame(&frame);
    item.SetFrameLocked(pictures.FrameLocked);
    item.SetFrameUnlocked(pictures.FrameUnlocked);
    item.SetIcon(&UiFactory::Picture(ItemIconRect(tile.transform(), "Icon")));
    engine::Text& title = UiFactory::Caption(tile.transform(), "Name", {0.03f, 0.2f}, {0.97f, 0.31f}, name,
                                             Theme::BODY_SIZE, Theme::TEXT, true);
    // Names come from the catalogue and differ in length, while the band is 0.94 * 465 = 437 units
    // wide, so the text may shrink to fit.
    title.SetBestFit(true);

    RectTransform& price =
        UiFactory::Place(tile.transform(), "Price", {0.5f, 0.0f}, {0.0f, 18.0f}, PRICE_SIZE, {0.5f, 0.0f});
    engine::Image& priceBackground = UiFactory::Panel(price, glm::vec4(1.0f), PRICE_SIZE.y * 0.5f);
    priceBackground.SetSprite(pictures.PriceBackground);
    priceBackground.SetRaycastTarget(false);
    item.SetPriceIcon(&price.gameObject());
    item.SetPriceIconBG(&priceBackground);
    item.SetPriceTxt(&PriceTag(price.transform(), 40.0f, {68.0f, 0.0f, 18.0f, 0.0f}, Theme::SMALL_SIZE,
                               TextAlignment::MiddleCenter));

    RectTransform& marker = UiFactory::Place(tile.transform(), "Selected", {1.0f, 1.0f}, {-6.0f, -6.0f},
                                             glm::vec2(MARKER_SIZE), {1.0f, 1.0f});
    engine::Image& markerImage = UiFactory::Panel(marker, markerColor, MARKER_SIZE * 0.5f);
    markerImage.SetRaycastTarget(false);
    // BuildWeaponTiles finds this text by the path "Selected/Slot", so both names have to change
    // together with that lookup.
    UiFactory::Caption(marker.transform(), "Slot", UiFactory::FULL_MIN, UiFactory::FULL_MAX, markerText,
                       Theme::BODY_SIZE, Theme::TEXT_DARK, true);
    item.SetSelectedIcon(&markerImage);
    return item;
}

void BuildShipTiles(Transform& list, const game::ResourcesManager& catalogue, const Pictures& pictures) {
    Transform& grid = BuildBlock(list, "Ships", catalogue.Ships.size());
    // The grid's height was worked out from the same container, so its rows match the tiles; these
    // follow the catalogue's order.
    for (const game::ResourcesManager::ShipEntry* ship : catalogue.Ships)
        BuildTile<shop::ShopItemShip>(grid, ship->Data().displayName, pictures, Theme::SUCCESS, "\u2713")
            .SetEntry(ship);
}

void BuildWeaponTiles(Transform& list, const game::ResourcesManager& catalogue, const Pictures& pictures) {
    Transform& grid = BuildBlock(list, "Weapons", catalogue.Weapons.size());
    for (const game::ResourcesManager::WeaponEntry* weapon : catalogue.Weapons) {
        auto& item =
            BuildTile<shop::ShopItemWeapon>(grid, weapon->Data().DisplayName, pictures, Theme::PRIMARY, "");
        item.SetEntry(weapon);
        // A weapon's marker is built blank and its text is handed to the item, since a weapon can
        // go into slot A or B; a ship's marker carries a fixed tick.
        item.SetSelectedText(
            item.transform().Find("Selected/Slot")->gameObject().GetComponent<engine::Text>());
        item.SetLockedText(&UiFactory::Label(ItemIconRect(item.transform(), "LockedText"), "LOCKED",
                                             Theme::BODY_SIZE, Theme::TEXT_DIM, TextAlignment::MiddleCenter,
                                             true));
    }
}

// ---- Popups ----

// The full-screen popup root, authored closed (invisible, letting taps through), with its card
// and on it the close button, the picture, the name and the description.
template <class PopupType>
PopupType& BuildPopupRoot(Transform& canvas, const std::string& name, Transform*& card) {
    // The canvas group, the popup component and the pop animation all sit on this root, while the
    // visible content hangs under the card. `card` is an output: callers pass a null pointer and
    // use it right after this call to add their rows and buttons.
    RectTransform& root = UiFactory::Full(canvas, name);
    UiFactory::Panel(root, INVISIBLE,
                     0.0f);  // over everything, the navigation bar too: taps stay in the popup
    auto& group = root.gameObject().AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    auto& popup = root.gameObject().AddComponent<PopupType>();
    popup.SetCanvas(&group);

    RectTransform& cardRect =
        UiFactory::Place(root.transform(), "Card", {0.5f, 0.5f}, {0.0f, 40.0f}, CARD_SIZE);
    UiFactory::Panel(cardRect, OPAQUE_PANEL, Theme::CORNER_RADIUS);
    root.gameObject().AddComponent<game::PopupContentPop>().Content = cardRect;
    card = &cardRect.transform();

    RectTransform& close =
        UiFactory::Place(*card, "Close", {1.0f, 1.0f}, {-24.0f, -24.0f}, {110.0f, 110.0f}, {1.0f, 1.0f});
    game::Popup* target = &popup;
    ShopButton(close, "X", Theme::SECONDARY).OnClick.Subscribe(target, [target] { target->Open(false); });

    // The picture reaches from 90 to 346 units below the card's top; the title's upper edge, at
    // 0.73 of 1400, is 378 below it, which leaves 32 units between them.
    RectTransform& icon = UiFactory::Place(*card, "Icon", {0.5f, 1.0f}, {0.0f, -90.0f},
                                           glm::vec2(ITEM_ICON_SIZE), {0.5f, 1.0f});
    popup.SetIcon(&UiFactory::Picture(icon));
    popup.SetTitle(&UiFactory::Caption(*card, "Title", {0.0f, 0.66f}, {1.0f, 0.73f}, "", Theme::HEADING_SIZE,
                                       Theme::TEXT, true));
    RectTransform& description = UiFactory::Stretch(*card, "Description", {0.0f, 0.57f}, {1.0f, 0.66f},
                                                    {Theme::PADDING, 0.0f, Theme::PADDING, 0.0f});
    popup.SetDescription(&UiFactory::Label(description, "", Theme::SMALL_SIZE, Theme::TEXT_DIM));
    return popup;
}

RectTransform& StatRow(Transform& card, const std::string& name, int row, std::string_view label) {
    // Rows count down from just under the description, which ends at 0.57. Row 3, the last one
    // used, spans 0.345 to 0.29 and stays above the price, whose top is 0.26; row 4 would reach
    // down to 0.22 and run into it.
    const float top = 0.555f - STAT_ROW_STEP * static_cast<float>(row);
    RectTransform& rect = UiFactory::Stretch(card, name, {0.0f, top - STAT_ROW_HEIGHT}, {1.0f, top},
                                             {Theme::PADDING * 1.5f, 0.0f, Theme::PADDING * 1.5f, 0.0f});
    // The label ends at 0.34 of the row, so the value beside it, a bar or a count, has to start
    // beyond that; both use 0.36.
    UiFactory::Caption(rect.transform(), "Label", {0.0f, 0.0f}, {0.34f, 1.0f}, label, Theme::SMALL_SIZE,
                       Theme::TEXT, true, TextAlignment::MiddleLeft);
    return rect;
}

engine::Image& StatBar(Transform& card, const std::string& name, int row, std::string_view label,
                       const glm::vec4& color) {
    RectTransform& rect = StatRow(card, name, row, label);
    RectTransform& bar = UiFactory::Stretch(rect.transform(), "Bar", {0.36f, 0.15f}, {1.0f, 0.85f});
    UiFactory::Panel(bar, Theme::PANEL_LIGHT, 20.0f);
    // Inset by 6 units on each side, so the track shows as a rim around the fill. The returned
    // image is the fill, not the track, and it fills horizontally, so a stat can be shown as a
    // part of the bar's width.
    RectTransform& fillRect = UiFactory::Full(bar.transform(), "Fill", glm::vec4(6.0f));
    engine::Image& fill = UiFactory::Panel(fillRect, color, 0.0f);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    return fill;
}

// One stat bar of a popup, by the setter that hands the bar's fill to the popup.
template <class PopupType>
struct StatBarRow {
    // A pointer to the setter lets a plain table describe the bars of either popup class;
    // BuildStatBars calls it on the popup with the new fill.
    void (PopupType::*SetFill)(engine::Image*);
    const char* Name;
    const char* Label;
    glm::vec4 Color;
};

// The popup's stat bars from the top row down.
template <class PopupType, size_t N>
void BuildStatBars(Transform& card, PopupType& popup, const StatBarRow<PopupType> (&rows)[N]) {
    // The position in the array is the row number, so reordering a table reorders the bars.
    int index = 0;
    for (const StatBarRow<PopupType>& row : rows) {
        engine::Image& fill = StatBar(card, row.Name, index++, row.Label, row.Color);
        (popup.*row.SetFill)(&fill);
    }
}

engine::Text& PopupPrice(Transform& card) {
    RectTransform& row = UiFactory::Stretch(card, "Price", {0.3f, 0.19f}, {0.7f, 0.26f});
    return PriceTag(row.transform(), COIN_SIZE, {COIN_SIZE * 2.0f, 0.0f, 0.0f, 0.0f}, Theme::HEADING_SIZE,
                    TextAlignment::MiddleLeft);
}

// A button at the foot of the card that runs `Action` on the popup.
template <auto Action, class PopupType>
engine::Button& CardButton(Transform& card, PopupType& popup, const std::string& name, float left,
                           float right, std::string_view caption, const glm::vec4& color) {
    // The height is fixed at 0.05 to 0.16 of the card, 70 to 224 units from its foot; callers
    // choose only the horizontal span.
    engine::Button& button =
        ShopButton(UiFactory::Stretch(card, name, {left, 0.05f}, {right, 0.16f}), caption, color);
    button.OnClick.template Subscribe<Action>(&popup);
    return button;
}

// The price and the buy button, under the stat rows of either popup.
template <class PopupType>
void BuildSale(Transform& card, PopupType& popup) {
    popup.SetPriceText(&PopupPrice(card));
    // The buy button takes the same band as the select buttons, so the popup has to show either
    // buying or selecting, not both at once.
    popup.SetBuyButton(
        &CardButton<&PopupType::Buy>(card, popup, "BuyButton", 0.1f, 0.9f, "BUY", Theme::GOLD));
}

constexpr StatBarRow<shop::ShopPopupShip> SHIP_BARS[] = {
    {&shop::ShopPopupShip::SetHpFill, "Hp", "HP", Theme::SUCCESS},
    {&shop::ShopPopupShip::SetSpeedFill, "Speed", "SPEED", Theme::PRIMARY},
    {&shop::ShopPopupShip::SetDmgFill, "Damage", "DAMAGE", Theme::DANGER},
    {&shop::ShopPopupShip::SetHitboxFill, "Hitbox", "HITBOX", Theme::SECONDARY},
};
// Three bars here, rows 0 to 2, because BuildWeaponPopup puts the cannon count in row 3; a fourth
// bar would land on it.
constexpr StatBarRow<shop::ShopPopupWeapon> WEAPON_BARS[] = {
    {&shop::ShopPopupWeapon::SetDmgFill, "Damage", "DAMAGE", Theme::DANGER},
    {&shop::ShopPopupWeapon::SetSpeedFill, "Speed", "SPEED", Theme::PRIMARY},
    {&shop::ShopPopupWeapon::SetFireRateFill, "FireRate", "FIRE RATE", Theme::SUCCESS},
};

shop::ShopPopupShip& BuildShipPopup(Transform& canvas) {
    using Popup = shop::ShopPopupShip;
    Transform* card = nullptr;
    auto& popup = BuildPopupRoot<Popup>(canvas, "ShopPopupShip", card);
    BuildStatBars(*card, popup, SHIP_BARS);
    BuildSale(*card, popup);
    popup.SetSelectButton(
        &CardButton<&Popup::SelectShip>(*card, popup, "SelectButton", 0.1f, 0.9f, "SELECT", Theme::PRIMARY));
    return popup;
}

shop::ShopPopupWeapon& BuildWeaponPopup(Transform& canvas) {
    using Popup = shop::ShopPopupWeapon;
    Transform* card = nullptr;
    auto& popup = BuildPopupRoot<Popup>(canvas, "ShopPopupWeapon", card);
    BuildStatBars(*card, popup, WEAPON_BARS);
    RectTransform& cannons = StatRow(*card, "Cannons", 3, "CANNONS");
    popup.SetCannonsCount(&UiFactory::Caption(cannons.transform(), "Count", {0.36f, 0.0f}, {1.0f, 1.0f}, "",
                                              Theme::BODY_SIZE, Theme::TEXT, true,
                                              TextAlignment::MiddleLeft));
    BuildSale(*card, popup);
    // The two slots share the band: the gap from 0.48 to 0.52 leaves 0.04 * 920, about 37 units,
    // between them.
    popup.SetSelectButtonA(&CardButton<&Popup::SelectWeaponA>(*card, popup, "SelectButtonA", 0.06f, 0.48f,
                                                              "SLOT A", Theme::PRIMARY));
    popup.SetSelectButtonB(&CardButton<&Popup::SelectWeaponB>(*card, popup, "SelectButtonB", 0.52f, 0.94f,
                                                              "SLOT B", Theme::PRIMARY));
    return popup;
}

}  // namespace

ShopScreenBuilder::Parts ShopScreenBuilder::Build(Transform& screens, const game::ResourcesManager& catalogue,
                                                  engine::SpriteLibrary* sprites,
                                                  RegisterScreen registerScreen) {
    const Pictures pictures = MakePictures(sprites);
    RectTransform& screen = UiFactory::Full(screens, "ShopScreen");
    registerScreen(screen.gameObject(), ui::ScrollMenuType::Shop);
    BuildHeader(screen.transform());
    RectTransform& list = UiFactory::Stretch(screen.transform(), "List", {0.0f, 0.12f}, {1.0f, 0.575f},
                                             {Theme::PADDING, 0.0f, Theme::PADDING, 0.0f});
    Transform& content = UiFactory::ScrollList(list, Theme::SPACING).transform();
    // The list's own background image stays but turns invisible. ScrollList must have put an Image
    // there, since the lookup's result is used directly.
    list.gameObject().GetComponent<engine::Image>()->SetColor(INVISIBLE);
    BuildShipTiles(content, catalogue, pictures);
    BuildWeaponTiles(content, catalogue, pictures);

    // The popups get a canvas with its own sort order instead of hanging under the shop screen, so
    // they can be drawn over what covers that screen.
    Transform& popups = UiFactory::Canvas("ShopPopups", POPUP_SORT_ORDER).transform();
    shop::ShopPopupShip& popupShip = BuildShipPopup(popups);
    shop::ShopPopupWeapon& popupWeapon = BuildWeaponPopup(popups);

    // Added after the list and the popups, because it is handed both popups, the icons and a
    // canvas group on the list.
    auto& menu = screen.gameObject().AddComponent<shop::ShopMenu>();
    menu.SetPopupShip(&popupShip);
    menu.SetPopupWeapon(&popupWeapon);
    menu.SetIcons(shop::ShopIcons(sprites, pictures.MissingIcon));
    menu.SetCoveredList(&list.gameObject().AddComponent<engine::CanvasGroup>());
    return {menu, popupShip, popupWeapon};
}

}  // namespace app
