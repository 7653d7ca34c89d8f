// The tiles of the items and of the parts, and the four slots.
#include "content/shop/pieces.h"
#include "content/weapons/weapons.h"
#include "engine/data/assets.h"

namespace Drevolt::Shop {
namespace {

using namespace Ui;

// Builds the left panel's two views, item shelves and part lists, and the column of four part
// slots. Each tile is built, given its click handler and entered in WeaponShop in one pass, so the
// shop can reach it later by index or list. Items are indexed by their place in the catalogue,
// parts by the order in which the lists are built. The stock data decides what is shown, and a
// name in it that the program does not know stops the build.
constexpr int kColumns = 2;
constexpr float kTileGap = 12;
constexpr float kPartNoteHeight = 176;
constexpr float kMarkInset = 10, kMarkSize = 34; ///< the corner marks: the fitted tick, and the word "Owned" beside it
// The picture starts at 10 + 34 + 4 = 48, just under the band of the corner marks.
constexpr float kPartTileHeight = 224, kPartPictureTop = kMarkInset + kMarkSize + 4;
constexpr TextStyle kTileName{.size = 28, .bold = true};
constexpr TextStyle kTilePrice{.size = 28, .color = Theme::kAccent, .align = kMiddleRight, .bold = true};
constexpr TextStyle kOwned{.size = 24, .color = Theme::kGood, .bold = true};
constexpr TextStyle kListHeading{.size = 30, .color = Theme::kDimText, .bold = true};
// Indexed by WeaponParts::Slot, so the order here must follow that enumeration.
constexpr std::array kSlotCaptions{"Shop/Optic", "Shop/Muzzle", "Shop/Magazine", "Shop/Rounds"};

// The width of 0 leaves the tile's width to the grid. The glow, highlight and lock are added in
// this order, and AddItemTile relies on it when it inserts its picture by index.
Button& AddTile(Parent grid, std::string name, float height) {
    Button& tile = AddBlankButton(grid, std::move(name), Sized(0, height));
    tile.Get<Image>()->color = Color::Hex(0x35445E);
    AddGlow(tile, "Glow", Fill(0, 0, 0, 30), Color::Hex(0xC8DAF4, 0.8f));
    AddHighlight(tile, "hightlightbg").SetEnabled(false);
    AddIcon(tile, "Lock", At(kTopRight, {12, 10}, Vec2{28}), "lock").shadowSize = 3;
    return tile;
}

void AddEquippedMark(Parent tile, Vec2 corner) {
    Image& disc = AddBox(tile, "Equipped", At(corner, {12, kMarkInset}, Vec2{kMarkSize}), Theme::kGood, Image::kRound);
    AddIcon(disc, "Tick", Fill(6), "tick", Theme::kOnAccent);
    disc.Self().SetActive(false);
}

Button& AddItemTile(Parent grid, const WeaponCatalogues::WeaponIndex& item) {
    Button& tile = AddTile(grid, item.name, 164);
    // Index 2 is where AddTile put the lock, after the glow and the highlight; the picture takes
    // that place and moves the lock above it.
    AddPicture(tile, "Image", Fill(16, 12, 16, 48), item.image).Self().SetSiblingIndex(2); // under the lock
    AddLabel(tile, "Name", At(kBottomLeft, {14, 8}, {132, 38}), item.name, kTileName);
    AddLabel(tile, "Price", At(kBottomRight, {14, 8}, {100, 38}), {}, kTilePrice);
    AddLabel(tile, "GunLevel", At(kTopLeft, {14, 6}, {60, 38}), {}, kTileName.Colored(Theme::kGood));
    AddPicture(tile, "NeedLevelImg", At(kTopLeft, {12, 10}, Vec2{30}));
    AddLabel(tile, "NeedLevel (TMP)", At(kTopLeft, {48, 6}, {60, 38}), {}, kNote);
    AddEquippedMark(tile, kBottomRight);
    return tile;
}

// Looks the item up by the tile's own name, so a tile must be named exactly as its item. An item
// in the free list of loadouts.json needs no buying, and its price is not read.
WeaponShop::WeaponUnlockStateInfo ReadRow(Object& tile, const Data& stock) {
    const auto free = Assets::Json("loadouts.json")["free"].List<std::string>();
    WeaponShop::WeaponUnlockStateInfo row{.WeaponBtn = tile, .NeedBuy = std::ranges::count(free, tile.name) == 0};
    const Data item = stock["items"][tile.name];
    if (row.NeedBuy)
        row.NeedCoin = item["price"].Int();
    // An item without this key leaves all six upgrade fields at their defaults. The key names a
    // row of prices and levels, which several items may share.
    if (const Data tier = item["upgrades"]) {
        const Data upgrades = stock["upgrades"][tier.String()];
        // Each level is stored one lower than the file states it: levels of 3, 8 and 15 become 2,
        // 7 and 14.
        const Int3 prices = upgrades["prices"].As<Int3>(), rows = upgrades["levels"].As<Int3>() - 1;
        std::tie(row.ToLv1NeedCoin, row.ToLv2NeedCoin, row.ToLv3NeedCoin) = std::tuple{prices.x, prices.y, prices.z};
        std::tie(row.ToLv1NeedLevel, row.ToLv2NeedLevel, row.ToLv3NeedLevel) = std::tuple{rows.x, rows.y, rows.z};
    }
    return row;
}

// Types up to kGear1 keep their own number as their slot, and every later type is held at kGear1,
// so all gear opens in the first gear slot. This needs the two enumerations to agree up to there.
int SlotFor(WeaponCatalogues::WeaponType type) { return std::min<int>(int(type), LoadoutSets::kGear1); }

// Needs WeaponBtn and weaponUnlockStateInfos to have the catalogue's size already, since it writes
// to them by index.
void AddShelf(Parent content, ShopScreen& screen, const Data& names, const Data& stock) {
    const auto& catalogue = WeaponCatalogues::instance->data;
    WeaponShop& shop = *screen.shop;
    ShopScreen::Shelf& shelf = screen.shelves.emplace_back();
    shelf.caption = "Shop/" + names.Key();
    shelf.heading = AddLabel(content, "Heading", Sized(0, 40), Key(shelf.caption), kListHeading).Self();
    LayoutGroup& grid = AddGrid(content, names.Key(), Sized(0, 0), kColumns, kTileGap);
    // The grid is given no height of its own, so it has to take its height from the tiles.
    grid.fitsChildren = true;
    shelf.grid = grid.Self();
    for (const Data& name : names.Items()) {
        const LoadoutSets::Entry item = WeaponCatalogues::EntryNamed(name.String());
        if (!item)
            name.Fail("is not in the catalogue");
        // The place in the catalogue, not on the shelf: the catalogue's third item has index 2
        // even if it stands first here. The click handler, the button and the row all share this
        // number.
        const int index = int(std::ranges::find(catalogue, item) - catalogue.begin());
        Button& tile = AddItemTile(grid, *item);
        tile.clicked.Subscribe(&shop, [&shop, index] { shop.OnWeaponBtnDown(index); });
        shop.WeaponBtn[index] = tile;
        shop.weaponUnlockStateInfos[index] = ReadRow(tile.Self(), stock);
        shelf.items.push_back(index);
        // Set anew by each item, so the last one decides; a shelf should hold items of one slot.
        // An empty shelf keeps the default.
        shelf.slot = SlotFor(item->type);
    }
}

// The list's UpdateCurSelectParts must already be the last one in the shop, because the tile is
// added to it. A sprite that is an icon marks the choice of no part: it gets wider margins, which
// leave it 224 - 55 - 105 = 64 high, and no word "Owned".
void AddPartTile(Parent grid, WeaponShop& shop, const std::string& part, Sprite picture, std::string caption) {
    Button& tile = AddTile(grid, part, kPartTileHeight);
    // The marks have a band of their own above the picture, which no word of any language reaches over.
    AddPicture(tile, "Image", picture.icon ? Fill(60, 55, 60, 105) : Fill(16, kPartPictureTop, 16, 66), picture);
    AddLabel(tile, "Name", BottomBand(36, 38, 12), Key(std::move(caption)), kTileName.Aligned(kMiddle));
    AddLabel(tile, "Price", BottomBand(34, 6, 12), {}, kTilePrice.Aligned(kMiddle));
    AddIcon(tile, "PartsBuy", At(kBottomRight, {12, 10}, Vec2{26}), "cart", Theme::kDimText);
    // The price stays on what is bought, so the word that says so has the top corner, clear of the fitted mark, and
    // shrinks to fit it.
    Label& owned =
        AddLabel(tile, "PartsEqiu", Fill(12, kMarkInset, 20 + kMarkSize, kPartTileHeight - kPartPictureTop + 4),
                 picture.icon ? Caption() : Key("Shop/Owned"), kOwned);
    // The label is 224 - 10 - 180 = 34 high, like the mark beside it. It ends 54 from the right, 8
    // clear of the mark, which reaches 12 + 34 = 46.
    owned.format.smallestScale = 0.4f;
    AddEquippedMark(tile, kTopRight);
    // The name is captured as a copy, since the caller may pass a temporary string.
    tile.clicked.Subscribe(&shop, [&shop, part] { shop.SelectParts(part); });
    // One sequence across all four lists, whereas PartsButton below holds the tiles of a single
    // list.
    shop.PartsBtn.push_back(tile);
    shop.updateCurSelectParts.back()->PartsButton.push_back(tile);
}

// Puts the choice of no part first, then this slot's parts in the order of the price table. The
// list starts hidden.
Object& AddPartList(Parent parent, WeaponShop& shop, WeaponParts::Slot slot, const Data& prices) {
    // The top margin leaves 52 for the heading, which hangs above the list, and the bottom margin
    // of 176 + 22 + 12 = 210 keeps clear of the note.
    const Place place = Fill(kPadding, kPadding + 52, kPadding - 14, kPartNoteHeight + kPadding + kTileGap);
    ScrollView& list = AddList(parent, "Parts" + std::to_string(slot + 1), place, LayoutGroup::Flow::Grid, kColumns);
    list.Content().Get<LayoutGroup>()->spacing = kTileGap;
    // A child of the list and not of its content, so it hides with the list but does not scroll
    // with the tiles.
    AddLabel(list, "Heading", TopBand(40, -52), Key(kSlotCaptions[slot]), kListHeading);
    // Must come before the first AddPartTile, which adds its button to the newest entry.
    shop.updateCurSelectParts.push_back(list.Self().Add<UpdateCurSelectParts>());
    AddPartTile(list.Content(), shop, std::string(WeaponParts::kNone[slot].name), Sprite::Icon("ban"), "Menu/None");
    for (const Data& price : prices.Items()) {
        const WeaponParts::Part* part = WeaponParts::Named(price.Key());
        // Checked before the slot is compared, so an unknown name fails in the first list that is
        // built, whichever slot it was meant for.
        if (!part)
            price.Fail("is no part");
        // All four lists walk the same table; each part is priced and shown in the one list whose
        // slot it has.
        if (part->slot != slot)
            continue;
        shop.PartsPrice[price.Key()] = price.Int();
        AddPartTile(list.Content(), shop, price.Key(), PartPicture(part->name), "Menu/" + price.Key());
    }
    list.Self().SetActive(false);
    return list.Self();
}

void AddPartNote(Parent parent, ShopScreen& screen) {
    Image& note =
        AddBox(parent, "Note", BottomBand(kPartNoteHeight, kPadding, kPadding), Theme::kWell, Theme::kControlRadius);
    // Both texts below use this place, so they would overlap if they were shown together.
    const Place text = Fill(kPadding, 68, kPadding, 10);
    screen.shop->WeaponName = AddLabel(note, "WeaponName", TopBand(52, 12, kPadding), {}, kHeading.Sized(38));
    screen.partInfo = AddLabel(note, "PartInfo", text, {}, kParagraph);
    screen.shop->BulletInfo = AddLabel(AddGroup(note, "BulletInfo"), "Text", text, {}, kParagraph);
}

/// Returns the picture of what is fitted.
Image& AddSlot(Parent column, Ref<Toggle>& toggle, int slot, ToggleGroup& group) {
    // Written through the reference into the shop's own field, while the returned picture goes to
    // the partsPanel.
    toggle = AddCardToggle(column, "PartSlot" + std::to_string(slot + 1), Sized(0, 124), &group);
    toggle->Get<Image>()->color = Theme::kControl.WithAlpha(0.85f);
    AddBox(AddGroup(*toggle, "Background"), "Fitted", At(kTopRight, Vec2{10}, Vec2{14}), Theme::kGood, Image::kRound);
    AddLabel(*toggle, "Text", BottomBand(32, 6, 8), Key(kSlotCaptions[slot]), kBody.Sized(25).Aligned(kMiddle));
    return AddPicture(*toggle, "Image", Fill(8, 8, 8, 36));
}

} // namespace

void AddItemList(Parent panel, ShopScreen& screen, const Data& stock) {
    ScrollView& list = AddList(panel, "Items", Fill(kPadding, kPadding, kPadding - 14, kPadding));
    list.Content().Get<LayoutGroup>()->spacing = kTileGap;
    screen.list = list.Self().Add<ItemScrollView>();
    screen.forWeapons.push_back(list.Self());
    // Sized before any shelf is built, because AddShelf writes by catalogue index. Entries stay
    // null until a shelf fills them.
    screen.shop->WeaponBtn.resize(WeaponCatalogues::instance->data.size());
    screen.shop->weaponUnlockStateInfos.resize(screen.shop->WeaponBtn.size());
    for (const Data& names : stock["shelves"].Items())
        AddShelf(list.Content(), screen, names, stock);
    // A null entry is a catalogue item that no shelf named.
    if (std::ranges::any_of(screen.shop->WeaponBtn, [](const Button* tile) { return !tile; }))
        stock["shelves"].Fail("must hold every item of the catalogue");
}

void AddPartLists(Parent panel, ShopScreen& screen, const Data& stock) {
    Object& parts = AddGroup(panel, "Parts");
    parts.SetActive(false);
    screen.forParts.push_back(parts);
    WeaponShop& shop = *screen.shop;
    // The order of these calls sets the order of updateCurSelectParts and PartsBtn.
    shop.parts1Panel = AddPartList(parts, shop, WeaponParts::kOptic, stock["parts"]);
    shop.parts2Panel = AddPartList(parts, shop, WeaponParts::kMuzzle, stock["parts"]);
    shop.parts3Panel = AddPartList(parts, shop, WeaponParts::kMagazine, stock["parts"]);
    shop.parts4Panel = AddPartList(parts, shop, WeaponParts::kRounds, stock["parts"]);
    AddPartNote(parts, screen);
}

void AddPartSlots(Parent parent, Place place, WeaponShop& shop) {
    LayoutGroup& column = AddColumn(parent, "PartSlots", place, kTileGap);
    column.alignment = kMiddle;
    auto& panel = column.Self().Add<partsPanel>();
    auto& group = column.Self().Add<ToggleGroup>();
    // Lets the chosen slot be switched off again, leaving none chosen.
    group.allowsNone = true;
    // Ignored by the layout, or the column would give it a place as if it were a fifth slot.
    AddGroup(column, "Backing").Add<LayoutElement>().ignored = true;
    panel.Parts1Img = AddSlot(column, shop.parts1, WeaponParts::kOptic, group);
    panel.Parts2Img = AddSlot(column, shop.parts2, WeaponParts::kMuzzle, group);
    panel.Parts3Img = AddSlot(column, shop.parts3, WeaponParts::kMagazine, group);
    panel.Parts4Img = AddSlot(column, shop.parts4, WeaponParts::kRounds, group);
    panel.Parts1ImgNone = panel.Parts2ImgNone = panel.Parts3ImgNone = panel.Parts4ImgNone = Sprite::Icon("empty_slot");
    for (const WeaponParts::Part& part : WeaponParts::kAll)
        panel.PartsSprite.emplace(part.name, PartPicture(part.name));
}

} // namespace Drevolt::Shop
