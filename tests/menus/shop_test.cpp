/*
 * Drives the weapon shop through scripted taps and direct calls to WeaponShop, and checks what
 * reaches the purse, the stored keys, the screen and the battle. ShopTest supplies the shared
 * steps: OpenShop sets the coins and opens a slot, WarningAfter reads the toast, Deploy takes the
 * first set into a match. PriceStandsClear and MarksStandClear compare the bounds of what is drawn
 * inside a tile, so the tile has to be in view when they are asked. Where a level or a fitted part
 * is written under an open shop, the item is tapped again before the figures are read.
 */
#include "combat/weapons/weapon.h"
#include "engine/platform/texts.h"
#include "menus/shop/shop_screen.h"
#include "menus/shop/weapon_displays.h"
#include "support/menu_test.h"

namespace Drevolt {
namespace {

class ShopTest : public MenuTest {
protected:
    static WeaponShop& Shop() { return *WeaponShop::instance; }
    // Looks in the model of the weapon in hand; the piece must be one that model has, shown or
    // not.
    static bool ModelShows(const char* piece) {
        return Shop().Weapons[Shop().curIndex]->Self().FindDeep(piece)->IsActive();
    }
    static std::string Figure(const Slider& bar) { return bar.Self().Find("Value")->Get<Label>()->Text(); }
    // Text() gives a label's text with its markup, so a figure raised by an upgrade or a part is
    // compared with its colour tags.
    static std::string Green(const std::string& figure) { return "<color=#1CFF00>" + figure + "</color>"; }
    static int StoredInt(const char* key) { return Preferences::GetInt(key); }
    /// The tile's price is drawn, and no other text or mark of the tile touches it.
    static testing::AssertionResult PriceStandsClear(std::string_view tile, const std::string& price) {
        constexpr float kLargestMark = 48 * 48; ///< px²; larger things are the tile's picture and its backing
        const std::vector<Object*> tiles = FindVisible(tile);
        if (tiles.empty())
            return testing::AssertionFailure() << tile << " is not shown";
        // The closing slash keeps out the tile itself and neighbours whose names merely begin
        // alike.
        const std::string within = tiles[0]->Path() + "/";
        // A label is measured by the ink of its letters, since its box may be wider than what is
        // drawn; an icon by its rectangle.
        std::optional<Rect> priceInk;
        std::vector<std::pair<std::string, Rect>> others;
        for (const InterfaceItem& item : VisibleItems()) {
            const std::string path = item.object->Path();
            if (!path.starts_with(within))
                continue;
            const Label* label = item.object->Get<Label>();
            if (item.object->name == "Price" && label && item.text.find(price) != std::string::npos)
                priceInk = label->InkBounds();
            else if (label && !item.text.empty())
                others.emplace_back(path + " \"" + item.text + "\"", label->InkBounds());
            else if (!label && item.rect.Size().x * item.rect.Size().y <= kLargestMark)
                others.emplace_back(path, item.rect);
        }
        if (!priceInk)
            return testing::AssertionFailure() << "no price of " << price << " shows on " << tile;
        for (const auto& [what, covers] : others)
            if (!priceInk->Intersection(covers).IsEmpty())
                return testing::AssertionFailure() << what << " lies over the price of " << tile;
        return testing::AssertionSuccess();
    }

    /// What marks the tile's state (the word "Owned", the fitted or equipped tick, the lock) shows whole, and lies
    /// clear of the tile's picture, its name and its price.
    static testing::AssertionResult MarksStandClear(std::string_view tile) {
        const std::vector<Object*> tiles = FindVisible(tile);
        if (tiles.empty())
            return testing::AssertionFailure() << tile << " is not shown";
        const std::string within = tiles[0]->Path() + "/";
        std::vector<std::pair<std::string, Rect>> marks, others;
        for (const InterfaceItem& item : VisibleItems()) {
            const std::string path = item.object->Path(), &name = item.object->name;
            const Label* label = item.object->Get<Label>();
            if (!path.starts_with(within) || (label && item.text.empty()))
                continue;
            const std::string what = path + (label ? " \"" + item.text + "\"" : "");
            if (item.clipped)
                return testing::AssertionFailure() << what << " is cut";
            // Marks are compared with the picture, the name and the price, not with one another; a
            // piece with another name takes no part.
            if (name == "PartsEqiu" || name == "Equipped" || name == "Lock")
                marks.emplace_back(what, label ? label->InkBounds() : item.rect);
            else if (name == "Image" || name == "SkinImg")
                others.emplace_back(what, item.rect);
            else if (name == "Name" || name == "SkinName" || name == "Price" || name == "已装备")
                others.emplace_back(what, label->InkBounds());
        }
        // With no mark on the tile there is nothing to compare and the check passes, so a test
        // first brings the item into a state that shows one.
        for (const auto& [mark, at] : marks)
            for (const auto& [other, covers] : others)
                if (!at.Intersection(covers).IsEmpty())
                    return testing::AssertionFailure() << mark << " runs into " << other;
        return testing::AssertionSuccess();
    }

    static const Object& PartTile(std::string_view name) {
        return (*std::ranges::find_if(Shop().PartsBtn, [&](const Button* tile) { return tile->Self().name == name; }))
            ->Self();
    }
    /// Scrolls its list until the whole tile is in view.
    static void ScrollIntoView(const Object& tile) {
        ScrollView& list = *tile.GetInParents<ScrollView>();
        const Rect view = list.Viewport().ScreenBounds(), whole = RectOf(tile).ScreenBounds();
        // Turns screen pixels into the list's own units: a viewport 800 high that covers 400 px
        // gives 2.
        const float perPixel = list.Viewport().Size().y / view.Size().y;
        // Works out to 0 for a tile already in view. With a factor of 2, a tile that begins 40 px
        // before view.min.y scrolls by 80, and one that ends 30 px past view.max.y by -60.
        list.ScrollBy(std::max(view.min.y - whole.min.y, 0.0f) * perPixel -
                      std::max(whole.max.y - view.max.y, 0.0f) * perPixel);
    }

    void OpenShop(int coins, int slot = 0) {
        Preferences::SetInt("Coin", coins);
        OpenMenu();
        Play("tap Loadout; tap Slot" + std::to_string(slot) + "; wait 0.3");
    }
    /// What the toast says after the taps.
    std::string WarningAfter(std::string_view script) {
        Play(script);
        // A faded toast may still hold its old text, so being active is what counts; the wait
        // below lets this one go before the next call.
        const std::string warning = Menu().WarnText->Self().IsActive() ? Menu().WarnText->Text() : "";
        Play("wait 1.6");
        return warning;
    }
    /// From the main screen, with the first set.
    Unit& Deploy() {
        Play("tap Play; tap DeathRace; tap Start; until visible Deploy; tap Deploy; until alive; wait 1");
        return *UnitManager::instance->mainPlayer;
    }
};

TEST_F(ShopTest, WhatIsBoughtIsCarriedIntoBattleAndOutlastsARestart) {
    // 600 is enough for level 2, which the first upgrade needs.
    Play("pref TotalExp 600");
    OpenShop(2000);
    Play("tap SCAR; tap Buy; tap Upgrade");
    Play("tap PartSlot2; tap Silencer; tap BuyPart; tap FitPart; tap PartSlot3; tap Expansion2; tap BuyPart; tap "
         "FitPart");
    Play("tap Equip");
    EXPECT_EQ(TextOf("Slot0/Text"), "SCAR");
    Play("tap Slot2; wait 0.3; tap More; tap More; tap BuyGear; key Escape; key Escape");
    // The rifle, its upgrade, two parts and three pieces of gear leave 350.
    const int left = 2000 - 900 - 180 - 240 - 240 - 3 * 30;
    EXPECT_EQ(TextOf("Coins/Balance"), std::to_string(left));

    // The second round repeats the checks after Boot, so coins, level, parts and gear must come
    // from the save. The script uses up nothing in the first battle, so the same amounts are
    // expected.
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted);
        if (restarted) {
            Boot();
            AwaitMenu();
            Play("tap Loadout; tap Slot0; wait 0.3");
            EXPECT_EQ(TextOf("SCAR/GunLevel"), "+1");
            Play("key Escape; key Escape");
        }
        EXPECT_EQ(Coins(), left);
        const Unit& player = Deploy();
        const Weapon& rifle = *player.AllWeapon[0];
        EXPECT_EQ(rifle.Self().name, "SCAR");
        EXPECT_EQ(rifle.ammo, 25 + 10);
        EXPECT_TRUE(rifle.parameters.Silencer->IsActive() && !rifle.parameters.expose);
        // Two in stock from the start and the three bought.
        EXPECT_EQ(player.spareAmmo[2], 2 + 3);
    }
}

TEST_F(ShopTest, ATrialLastsForOneBattle) {
    OpenShop(0);
    Play("tap SCAR");
    EXPECT_FALSE(IsShown("Equip") || IsShown("Upgrade") || IsShown("PartSlots"));
    Shop().OnFreeTrialsOver();
    EXPECT_EQ(TextOf("Trials"), "Trial matches left: 1");
    EXPECT_FALSE(IsShown("Buy") || IsShown("Trial"));
    Play("tap Equip; key Escape");
    EXPECT_EQ(Deploy().AllWeapon[0]->Self().name, "SCAR");

    // A count below zero is refilled to 2 like an empty one; the single piece left of the other
    // gear stays at 1.
    Play("pref GearCount30 -3; pref GearCount31 1");
    Scenes::Load("Menu");
    AwaitMenu();
    EXPECT_EQ(StoredInt("GearCount30"), 2) << "the refill outlives the shop";
    EXPECT_EQ(StoredInt("GearCount31"), 1);
    EXPECT_EQ(FindFirst<MenuWeaponShow>()->GetAnimator->GetInt("Pose"), 3);
    // With the one battle over, the slot has gone back to the AK-47 and SCAR is for sale again.
    Play("tap Loadout; tap Slot0; wait 0.3");
    EXPECT_EQ(TextOf("ItemName"), "AK-47");
    Play("tap SCAR");
    EXPECT_TRUE(IsShown("Buy"));
}

TEST_F(ShopTest, TheFigureKeepsTheFirstSetsGunAndPricesStayOnWhatIsOwned) {
    Preferences::SetInt("Coin", 2000);
    OpenMenu();
    const MenuWeaponShow& figure = *FindFirst<MenuWeaponShow>();
    Play("tap Loadout; tap Set1; wait 0.3");
    EXPECT_EQ(TextOf("Slot0/Text"), "M3A1");
    EXPECT_EQ(figure.WeaponName, "AK-47") << "the figure shows the first set as it was when the menu began";

    Play("tap Slot0; wait 0.3; tap SCAR; tap Buy");
    EXPECT_EQ(StoredInt("weaponUnlockStateSCAR"), 1);
    EXPECT_TRUE(PriceStandsClear("SCAR", "900")) << "a price shows on what is owned too";
    EXPECT_TRUE(PriceStandsClear("M416", "1400"));
    Play("tap PartSlot2; tap Silencer; tap BuyPart");
    EXPECT_EQ(StoredInt("SilencerSCAR"), 1);
    for (const char* part : {"Silencer", "Compensator"})
        EXPECT_TRUE(PriceStandsClear(part, std::to_string(Shop().PartsPrice.at(part))));
    EXPECT_EQ(TextOf("Silencer/PartsEqiu"), "Owned");
}

TEST_F(ShopTest, OneCoinShortTakesNothingAndWarnsWhileTheExactPriceBuys) {
    // The rows run in order and lean on each other: the first AK-47 upgrade leaves the level 1
    // from which the next starts, at 240 instead of 120.
    const struct {
        const char *before, *tap, *key;
        int price, was, becomes;
    } cases[] = {{"tap SCAR", "tap Buy", "weaponUnlockStateSCAR", 900, 0, 1},
                 {"tap AK-47", "tap Upgrade", "AK-47Level", 120, 0, 1},
                 {"tap AK-47", "tap Upgrade", "AK-47Level", 240, 1, 2},
                 {"tap PartSlot1; tap RedDotScope", "tap BuyPart", "RedDotScopeAK-47", 120, 0, 1},
                 {"tap SlotTab2; wait 0.3; tap Fewer", "tap BuyGear", "GearCount30", 30, 2, 3}};
    // Enough experience for both upgrades, so that coins are what they lack.
    Play("pref TotalExp 2600");
    OpenShop(0);
    for (const auto& [before, tap, key, price, was, becomes] : cases) {
        SCOPED_TRACE(key);
        Play(before);
        Preferences::SetInt("Coin", price - 1);
        EXPECT_EQ(WarningAfter(tap), "Not enough coins");
        EXPECT_EQ(Coins(), price - 1);
        EXPECT_EQ(StoredInt(key), was);
        Preferences::SetInt("Coin", price);
        EXPECT_EQ(WarningAfter(tap), "");
        EXPECT_EQ(TextOf("Coins/Balance"), "0");
        EXPECT_EQ(StoredInt(key), becomes);
    }
    // More stops at ten: from one, eleven taps would give 12 pieces for 360, yet 301 coins pay for
    // ten and leave 1. The three in stock become 13.
    for (int taps = 0; taps < 11; ++taps)
        Play("tap More");
    Play("pref Coin 301; tap BuyGear");
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(TextOf("GearCount"), "In stock x13");
}

TEST_F(ShopTest, AnUpgradeNeedsItsLevelBeforeItsCoinsAndEndsAtThree) {
    Play("pref TotalExp 599");
    OpenShop(0);
    EXPECT_EQ(TextOf("Upgrade/NeedLevel"), "Needs level 2");
    EXPECT_EQ(FindVisible("LevelImg").at(0)->Get<Image>()->sprite, Sprite::Icon("rank_2"));
    // With neither level nor coins, the level is named first; with the coins there it is still the
    // level that refuses.
    EXPECT_EQ(WarningAfter("tap Upgrade"), "Your level is too low");
    EXPECT_EQ(WarningAfter("pref Coin 1000; tap Upgrade"), "Your level is too low");
    EXPECT_EQ(Coins(), 1000);

    Play("key Escape; pref TotalExp 10650; tap Slot0; tap Upgrade; tap Upgrade; tap Upgrade");
    EXPECT_EQ(TextOf("AK-47/GunLevel"), "+3");
    EXPECT_FALSE(IsShown("Upgrade"));
    // A fourth upgrade, called past the missing button, takes nothing: 1000 less 810 leaves 190.
    Shop().UpgradeWeapon();
    EXPECT_EQ(Coins(), 1000 - 120 - 240 - 450);

    // A stored level outside 0 to 3 is shown as the nearest one in range, and 0 has no text.
    for (const auto& [stored, shown] : {std::pair{99, "+3"}, {-4, ""}}) {
        Preferences::SetInt("AK-47Level", stored);
        Play("tap AK-47");
        EXPECT_EQ(TextOf("AK-47/GunLevel"), shown);
    }
}

TEST_F(ShopTest, UpgradesAreOfferedForOrdinaryGunsOnly) {
    OpenShop(0);
    std::vector<int> without;
    for (int index = 0; index <= 28; ++index) {
        // Unlocked first, since the upgrade is not offered on a gun that is not owned.
        Preferences::SetInt("weaponUnlockState" + Shop().NameOf(index), 1);
        Shop().OnWeaponBtnDown(index);
        if (!IsShown("Upgrade"))
            without.push_back(index);
        else
            EXPECT_GT(Shop().weaponUnlockStateInfos[index].ToLv1NeedCoin, 0) << index;
    }
    EXPECT_THAT(without, testing::ElementsAre(1, 15, 16, 25, 27, 28));
    Play("tap M3A1; tap PartSlot1");
    EXPECT_TRUE(IsShown("Upgrade"));
}

TEST_F(ShopTest, NothingIsPaidForTwiceNorForAPartThatDoesNotFit) {
    Play("pref weaponUnlockStateSCAR 1; pref SilencerSCAR 1");
    OpenShop(5000);
    Play("tap SCAR");
    Shop().Buy();
    // The calls go past the buttons: a part already owned, the empty choice, and two that do not
    // suit the weapon at that index. The last one stays selected, so PartsUse below has to refuse
    // to fit it.
    for (const auto& [index, part] :
         {std::pair{2, "Silencer"}, {2, "None1"}, {6, "RedDotScope"}, {19, "ArmorPiercingBullet"}}) {
        Shop().OnWeaponBtnDownForPart(index);
        Shop().SelectParts(part);
        Shop().PartsBuy();
    }
    Shop().PartsUse();
    EXPECT_EQ(Coins(), 5000);
    EXPECT_EQ(StoredInt("ArmorPiercingBulletM133Using"), 0);
}

TEST_F(ShopTest, ASlotHoldsOnePartAndWhatWasOnlyTriedOnComesOff) {
    OpenShop(1000);
    // Tried on, the scope takes the place of WithOutScope on the model; Escape, without a
    // purchase, puts that back.
    Play("tap PartSlot1; tap Binocular");
    EXPECT_TRUE(ModelShows("Binocular") && !ModelShows("WithOutScope"));
    Play("key Escape");
    EXPECT_TRUE(!ModelShows("Binocular") && ModelShows("WithOutScope") && IsShown("Equip"));
    EXPECT_TRUE(IsShown("Items") && !IsShown("Parts1")) << "back to the list, on the same weapon";
    EXPECT_EQ(TextOf("ItemName"), "AK-47");

    Play("tap PartSlot2; tap Silencer; tap BuyPart; tap FitPart");
    Play("tap PartSlot1; tap RedDotScope; tap BuyPart; tap FitPart");
    // Binocular shares its slot with RedDotScope, so fitting it clears the other's Using key but
    // leaves it owned. The Silencer, in another slot, is untouched.
    Play("tap PartSlot1; tap Binocular; tap BuyPart; tap FitPart; tap PartSlot1");
    EXPECT_EQ(StoredInt("RedDotScopeAK-47Using"), 0);
    EXPECT_TRUE(IsShown("Binocular/Equipped") && IsShown("RedDotScope/PartsEqiu") && IsShown("Scope8x/Lock"));
    EXPECT_TRUE(ModelShows("Binocular") && ModelShows("Silencer") && !ModelShows("RedDotScope"));

    // Parts are owned for one weapon at a time: on the M3A1 the Binocular is locked again, and
    // Scope8x is not offered.
    Play("tap NextWeapon");
    EXPECT_EQ(TextOf("ItemName"), "M3A1");
    EXPECT_TRUE(IsShown("Binocular/Lock") && !IsShown("Scope8x"));

    // None2 empties the slot. The last look is at the gun the menu's figure holds, which must
    // follow what was fitted.
    Play("tap PreviousWeapon; tap PartSlot2; tap None2; tap FitPart; key Escape");
    const Object& held = *FindFirst<MenuShowParts>()->models.Binocular->Parent();
    EXPECT_EQ(held.name, "AK-47");
    EXPECT_TRUE(held.Find("Binocular")->IsActive());
    EXPECT_FALSE(held.Find("Silencer")->IsActive() || held.Find("WithOutScope")->IsActive());
}

TEST_F(ShopTest, BarsShowUpgradesAndPartsInGreen) {
    OpenShop(0, 1);
    EXPECT_EQ(Figure(*Shop().ColdDown), "0.7") << "a single shot counts its reload";
    Play("tap SlotTab0");
    const auto figures = [] {
        return std::vector{Figure(*Shop().Power), Figure(*Shop().ColdDown), Figure(*Shop().Ammo),
                           Figure(*Shop().Reload), Figure(*Shop().Kick)};
    };
    EXPECT_THAT(figures(), testing::ElementsAre("32", "9.5", "<size=40>30</size>/180", "504.0", "1.6"));

    // Written behind the shop's back, so AK-47 is tapped again for the bars to be worked out from
    // them.
    Play("pref AK-47Level 2; pref Expansion2AK-47Using 1; pref HighSpeedBulletAK-47Using 1");
    Play("pref CompensatorAK-47Using 1; wait 0.3; tap AK-47; wait 0.3");
    EXPECT_THAT(figures(), testing::ElementsAre(Green("38"), Green("10.4"), Green("<size=40>40</size>/220"),
                                                Green("604.8"), Green("1.8")));
    // The plain bars stay at the gun's own values while the ADD bars carry the gain: Power 32
    // beside PowerADD 38. Reload goes from 504 to 504 × 1.2 = 604.8. Kick is held below zero, so
    // less of it is a higher value: -0.36, then -0.27 with the upgrades, then × 0.8 = -0.216 with
    // the parts.
    const std::pair<const Slider*, float> bars[] = {{Shop().Power, 32},
                                                    {Shop().PowerADD, 38},
                                                    {Shop().Ammo, 30},
                                                    {Shop().ReloadPartsADD, 604.8f},
                                                    {Shop().Kick, -0.36f},
                                                    {Shop().KickADD, -0.27f},
                                                    {Shop().KickPartsADD, -0.216f}};
    for (const auto& [bar, value] : bars)
        EXPECT_NEAR(bar->Value(), value, 1e-3f) << bar->Self().name;
}

TEST_F(ShopTest, ATabListsWhatSuitsItsSlotAndFindsTheItemInIt) {
    OpenMenu();
    Play("pref UserSets3Secondary nothing; tap Loadout; tap Set3; tap Slot0; wait 0.3");
    const Rect viewport = FindFirst<ItemScrollView>()->scrollRect->Viewport().ScreenBounds();
    // The list opens centred on the gun the set carries, to within a pixel.
    EXPECT_NEAR(RectOf(*FindVisible("SVD").at(0)).ScreenBounds().Center().y, viewport.Center().y, 1);
    EXPECT_TRUE(IsShown("SVD/Equipped"));

    // The set's stored secondary names no item, so the tab opens on M9 without calling it
    // equipped.
    Play("tap SlotTab1; wait 0.3");
    EXPECT_EQ(TextOf("ItemName"), "M9");
    EXPECT_FALSE(IsShown("SVD") || IsShown("M9/Equipped"));

    // The launcher goes into the last gear slot and needs the room of another, so Gear1 is emptied
    // and its tab is gone.
    Play("tap SlotTab4; wait 0.3; tap RPG; tap Equip");
    EXPECT_EQ(Preferences::GetString("UserSets3Gear3"), "RPG");
    EXPECT_EQ(Preferences::GetString("UserSets3Gear1"), "");
    Play("tap Slot3");
    EXPECT_FALSE(IsShown("SlotTab2")) << "the launcher has its room";
}

TEST_F(ShopTest, TheModelTurnsByItselfFollowsTheFingerAndSwingsBack) {
    OpenShop(0);
    const Object &model = Shop().Weapons[0]->Self(), &turntable = *model.Find("Turntable");
    const auto yawDuring = [&](const char* script) {
        const float before = turntable.LocalEuler().y;
        Play(script);
        // Brings the difference into -180 to 180, so a turn from 350 to 20 degrees counts as 30
        // and not -330.
        return std::remainder(turntable.LocalEuler().y - before, 360.0f);
    };
    EXPECT_NEAR(yawDuring("wait 2"), 30, 0.5f);
    // The drag turns the turntable and also tilts the whole model, which swings upright again once
    // the pad is released.
    EXPECT_NEAR(yawDuring("hold TurningPad; drag TurningPad 200 100; wait 0.1"), -60, 2);
    EXPECT_LT(model.Up().y, 0.999f);
    Play("release TurningPad; wait 1.6");
    EXPECT_THAT(model.Up(), IsNear(kUp, 1e-3f));

    Play("key Escape");
    EXPECT_FALSE(model.IsActive()) << "the showroom is put away with the shop";
    EXPECT_EQ(yawDuring("wait 1"), 0);
    Play("tap Slot0; wait 0.3");
    EXPECT_TRUE(model.IsActive());
}

TEST_F(ShopTest, ARememberedPanelReopensOnTheItemInHand) {
    OpenShop(0);
    Shop().OpenLastPanel(); // none is remembered yet
    Object& panel = Object::Create("Panel");
    Shop().SetLastPanel(&panel);
    panel.SetActive(false);
    Play("tap M3A1");
    int redrawn = 0;
    // Subscribed after the tap, so the one redraw counted is that of the reopening.
    Shop().redrawn.Subscribe(&panel, [&] { ++redrawn; });
    Shop().OpenLastPanel();
    EXPECT_TRUE(panel.IsActive());
    EXPECT_EQ(redrawn, 1);
    EXPECT_EQ(Shop().CurrentName(), "M3A1");
}

TEST_F(ShopTest, ShopOnlyPiecesComeOutWhereThereIsAShop) {
    for (const bool inMenu : {false, true}) {
        if (inMenu) {
            Boot();
            OpenShop(0);
        } else {
            OpenMenu();
            Play("tap Play; tap LoneWolf; tap Start; until visible Deploy");
        }
        Object& model = Object::Create("Model");
        Object& stand = model.AddChild("Stand");
        // Hidden before the component is added, so being active after the step is that component's
        // doing.
        stand.SetActive(false);
        model.Add<OpenWeaponComponent>().Components = {&stand};
        Step();
        EXPECT_EQ(stand.IsActive(), inMenu);
    }
}

TEST_F(ShopTest, EveryItemAndPartFitsTheScreenWithItsPriceClearInEveryLanguage) {
    const auto expectNothingClipped = [] {
        for (const InterfaceItem& item : VisibleItems())
            EXPECT_FALSE(item.clipped) << item.text;
    };
    OpenShop(100000);
    for (const Language language : kLanguages) {
        Texts::SetLanguage(language);
        ShopScreen& screen = *Shop().Get<ShopScreen>();
        for (const ShopScreen::Shelf& shelf : screen.shelves) {
            screen.Open(shelf.slot);
            for (const int item : shelf.items) {
                screen.list->CenterOnItem(RectOf(*Shop().WeaponBtn[item]));
                Play("wait 0.3; tap " + Shop().NameOf(item));
                for (const bool described : {false, true}) {
                    screen.descriptionToggle->SetOn(described);
                    expectNothingClipped();
                }
                if (const auto& row = Shop().weaponUnlockStateInfos[item]; row.NeedBuy) {
                    EXPECT_TRUE(PriceStandsClear(Shop().NameOf(item), std::to_string(row.NeedCoin)));
                }
                // What is bought in one language stays bought in the next, so an item is paid for
                // in the first round and passed over here later.
                if (IsShown("Buy"))
                    Play("tap Buy");
                if (LoadoutSets::IsUnlocked(Shop().NameOf(item))) {
                    EXPECT_TRUE(MarksStandClear(Shop().NameOf(item)));
                }
            }
        }
        screen.Open(0);
        for (const WeaponParts::Part& part : WeaponParts::kAll) {
            Shop().SlotToggles()[part.slot]->SetOn(true);
            ScrollIntoView(PartTile(part.name));
            Play("tap " + std::string(part.name));
            if (IsShown("BuyPart"))
                Play("tap BuyPart"); // what it shows once it is owned
            EXPECT_NE(TextOf(part.model ? "PartInfo" : "BulletInfo/Text"), "");
            expectNothingClipped();
            EXPECT_TRUE(PriceStandsClear(part.name, std::to_string(Shop().PartsPrice.at(std::string(part.name)))));
            if (IsShown("FitPart"))
                Play("tap FitPart"); // its tick as well
            // Fitting may have closed the list of parts, so the slot is opened and the tile
            // scrolled to once more before its marks are measured.
            Shop().SlotToggles()[part.slot]->SetOn(true);
            ScrollIntoView(PartTile(part.name));
            Step();
            EXPECT_TRUE(MarksStandClear(part.name));
        }
    }
}

TEST_F(ShopTest, WhatIsOwnedIsMarkedClearOfItsPictureNameAndPriceInEveryLanguageAndShapeOfScreen) {
    // Screens of 4:3, 16:9 and 20:9, as the room in a tile may change with the shape.
    for (const Int2 pixels : {Int2{1024, 768}, Int2{1920, 1080}, Int2{2400, 1080}}) {
        SCOPED_TRACE(pixels.x);
        config.screenPixels = pixels;
        // A folder for each shape, so that a start finds nothing bought by the one before; it has
        // to be set before Boot.
        config.dataFolder = dataFolder.Path() / std::to_string(pixels.x);
        Boot();
        OpenShop(100000);
        // HolographicScope ends up owned but not fitted, and RedDotScope fitted, so both kinds of
        // mark are on screen together.
        Play("tap SCAR; tap Buy; tap PartSlot1; tap HolographicScope; tap BuyPart; tap RedDotScope; tap BuyPart");
        Play("tap FitPart; tap PartSlot1");
        for (const Language language : kLanguages) {
            Texts::SetLanguage(language);
            for (const char* part : {"None1", "HolographicScope", "RedDotScope"}) {
                ScrollIntoView(PartTile(part));
                Step();
                EXPECT_TRUE(MarksStandClear(part)) << Texts::Get("Shop/Owned");
            }
        }
        // Steps a frame after the change of language, so the tiles are measured with the new
        // texts.
        const auto marksStandClearInEveryLanguage = [&](std::initializer_list<const char*> tiles) {
            for (const Language language : kLanguages) {
                Texts::SetLanguage(language);
                Step();
                for (const char* tile : tiles)
                    EXPECT_TRUE(MarksStandClear(tile)) << tile;
            }
        };
        // The first Escape leaves the parts and the second the shop. The scripts name objects, not
        // texts, so the language left over from the loop does not matter.
        Play("key Escape; key Escape; tap Slot0; wait 0.3; tap SlotTab2; wait 0.3; tap SMOKE; tap Buy");
        marksStandClearInEveryLanguage({"FRAG", "SMOKE"});
        Play("key Escape; key Escape; tap Skins; tap Skin1; tap BuySkin");
        marksStandClearInEveryLanguage({"Skin0", "Skin1"});
    }
}

} // namespace
} // namespace Drevolt
