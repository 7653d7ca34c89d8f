// The menu as a player meets it: by taps alone.
#include <set>

#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/scene/screen.h"
#include "engine/ui/interface.h"
#include "support/menu_test.h"

namespace Drevolt {
namespace {

// Plays the menu through scripted taps and keys and through random touches, then compares what is
// shown with what is stored. Fixed scenarios cover a new install, the listed modes offline and
// online, and a first run that must survive a second Boot. A random tapper posts raw finger
// events, and a tour in five languages and three screen shapes looks for clipped text. Every step
// starts where the last one left the menu, so the helpers that end a battle also wait for the
// menu.
class SlowMenuPlayTest : public MenuTest {
protected:
    // The caller has already tapped Start or QuickStart. The map's name is also the scene's name,
    // so the same string picks the button and is waited for here.
    void DeployOn(const std::string& map) {
        Play("until scene " + map + "; until visible Deploy; wait 0.5; tap Deploy; until alive");
    }
    void LeaveBattle() {
        Play("wait 0.5; key Escape; tap MainMenu");
        AwaitMenu();
    }
    static Unit& Player() { return *UnitManager::instance->mainPlayer; }

    // A failed ASSERT_TRUE returns from this helper only, and the calling test carries on.
    void WinAsLoneWolf() {
        Play("tap Play; tap LoneWolf; tap Start");
        DeployOn("War_Snow_Small");
        // The lambda runs again until the game is over, so enemies that are alive again on a later
        // pass are hit as well.
        ASSERT_TRUE(RunUntil(
            [] {
                // This copies the list, so the loop does not depend on aliveUnits staying
                // unchanged while its units die.
                const auto enemies = UnitManager::instance->aliveUnits[1];
                for (Unit* enemy : enemies)
                    enemy->Damage(1000, 0, false, enemy->GetPosition(), kUp, {}, false);
                return SettlementInterface::instance->isGameOver;
            },
            30));
        Play("until visible Continue; wait 1; tap Continue");
        AwaitMenu();
    }

    // Called once before and once after the restart, so the skin must be both applied and stored.
    void ExpectPurchasesInBattle() {
        Play("tap Play; tap DeathRace; tap Start");
        DeployOn("War_Snow_Small");
        EXPECT_EQ(Player().mainRenderer->Self().name, "Scout");
        LeaveBattle();
    }
};

TEST_F(SlowMenuPlayTest, QuickStartOnANewInstallReachesADeployedSoldier) {
    AwaitMenu();
    Play("tap ConfirmName; tap QuickStart");
    DeployOn("city");
    EXPECT_EQ(Play("wait 1; state")["player"]["weapon"].String(), "AK-47");
    EXPECT_EQ(UnitManager::instance->units.size(), 33u);
}

TEST_F(SlowMenuPlayTest, EveryModeStartsOfflineAndOnline) {
    const struct {
        const char *mode, *map;
        std::size_t soldiers;
    } matches[] = {{"CaptureFlag", "winterland", 33},
                   {"CustomBattle", "coast", 33},
                   {"DeathRace", "depot", 10},
                   {"LoneWolf", "War_Snow_Small", 10}};
    OpenMenu();
    // The number completes the button's name and is also the expected onlineMode. All eight
    // battles run in one session, each starting from the menu the last one returned to.
    for (const int online : {0, 1}) {
        for (const auto& [mode, map, soldiers] : matches) {
            SCOPED_TRACE(fmt::format("{} online {}", mode, online));
            // For the last match offline this gives "tap Network0; tap Play; tap LoneWolf; tap
            // War_Snow_Small; tap Start".
            Play(fmt::format("tap Network{}; tap Play; tap {}; tap {}; tap Start", online, mode, map));
            DeployOn(map);
            EXPECT_EQ(Core().onlineMode, online);
            EXPECT_EQ(UnitManager::instance->units.size(), soldiers);
            LeaveBattle();
        }
    }
}

TEST_F(SlowMenuPlayTest, AFirstRunEarnsAndSpendsAndAllOfItOutlastsARestart) {
    AwaitMenu();
    Retype("NameField", "Rook");
    Play("tap ConfirmName");
    WinAsLoneWolf();
    EXPECT_GE(Coins(), 500);
    EXPECT_EQ(TextOf("Coins/Balance"), std::to_string(Coins()));
    EXPECT_EQ(TextOf("After/Level"), "4");
    Play("tap Continue; tap Skins; tap Skin1; tap BuySkin; tap UseSkin");

    Play("tap Loadout; tap Set1");
    Retype("SetName", "Spare");
    Play("tap ResetSet; tap Set0");
    Retype("SetName", "Mine");
    Play("tap Back");
    ExpectPurchasesInBattle();

    // Read after the battle, so that anything it changed is already in the number expected after
    // the restart.
    const int coins = Coins();
    Boot();
    AwaitMenu();
    EXPECT_EQ(TextOf("Name/Text"), "Rook");
    EXPECT_EQ(TextOf("PlayerCard/Level"), "Lv.4");
    EXPECT_EQ(Coins(), coins);
    Play("tap Loadout");
    // Set0 keeps its new name, while ResetSet has put Set1 back from "Spare" to "Support".
    EXPECT_EQ(TextOf("Set0/Text") + " " + TextOf("Set1/Text"), "Mine Support");
    Play("tap Back");
    ExpectPurchasesInBattle();
}

/// Taps, drags and types at random.
class SlowMenuTapperTest : public MenuTest, public testing::WithParamInterface<int> {
protected:
    // The dice give 0 to 19. Unless a field is being edited, 0 is Escape, 1 types, 2 taps any
    // point, 3 drags from a control by up to 400, and the other 16 tap a control. During editing
    // everything but 0 types.
    void DoSomething() {
        const int kind = dice_.Index(0, 20);
        if (kind == 0)
            Play("key Escape");
        else if (kind == 1 || GetService<Interface>().editing)
            Play(std::array{"type <b>{most}", "type 99999", "key Backspace", "type 狙",
                            "key Return"}[dice_.Index(0, 5)]);
        else
            Touch(kind == 2 ? AnyPoint() : AnyControl(), kind == 3 ? dice_.InUnitCircle() * 400.0f : Vec2{});
    }

    // Looks before each press, so a menu that is already home gets none, and looks once more after
    // the eighth.
    bool BackKeyLeadsHome() {
        constexpr int kDeepest = 8;
        for (int presses = 0; presses < kDeepest && !CanTap("Play"); ++presses)
            Play("key Escape");
        return CanTap("Play");
    }

    std::set<std::string> touched;

private:
    static bool CanTap(std::string_view name) {
        return std::ranges::any_of(VisibleItems(),
                                   [&](auto& item) { return item.tappable && item.object->name == name; });
    }
    Vec2 AnyPoint() { return Vec2{dice_.Value(), dice_.Value()} * Screen::Size(); }
    // With nothing tappable there is no item to pick, so any point on the screen will do.
    Vec2 AnyControl() {
        std::vector<InterfaceItem> items = VisibleItems();
        std::erase_if(items, [](const InterfaceItem& item) { return !item.tappable; });
        if (items.empty())
            return AnyPoint();
        const InterfaceItem& item = items[dice_.Index(0, int(items.size()))];
        touched.insert(item.object->name);
        return item.rect.Center();
    }
    // Each event gets a frame of its own. With no drag the finger moves to where it already is,
    // which makes a tap.
    void Touch(Vec2 point, Vec2 drag) {
        for (const InputEvent& event : {InputEvent::FingerDown(0, point), InputEvent::FingerMove(0, point + drag),
                                        InputEvent::FingerUp(0, point + drag)}) {
            Input::Post(event);
            Step();
        }
    }

    // Seeded by the test's parameter, so a failing number can be run again with the same dice.
    Generator dice_{std::uint64_t(GetParam())};
};

TEST_P(SlowMenuTapperTest, NeverBreaksTheMenuNorGetsLostNorOverspends) {
    constexpr int kActions = 3000, kBetweenChecks = 150;
    // Parameter 3, for example, starts with 12000 coins and 27000 experience.
    Play(fmt::format("pref Coin {}; pref TotalExp {}", 4000 * GetParam(), 9000 * GetParam()));
    AwaitMenu();
    for (int action = 1; action <= kActions; ++action) {
        DoSomething();
        ASSERT_GE(Coins(), 0);
        if (IsShown("Starting")) { // called off: battles have a random player of their own
            // The routines stop before the menu is loaded again, so that the start they were
            // carrying out does not go on.
            Menu().StopRoutines();
            Scenes::Load(kMenuScene);
            Step();
            AwaitMenu();
        }
        if (action % kBetweenChecks == 0) {
            ASSERT_TRUE(BackKeyLeadsHome()) << "after " << action;
        }
    }
    // Shows that the taps got deep enough into the panels for the other checks to mean something.
    EXPECT_THAT(touched, testing::IsSupersetOf({"Start", "BuySkin", "ResetSet", "AutoFire"}));
}

// The end is exclusive, so the seeds are 1 to 4. Seed 0 would start with no coins at all.
INSTANTIATE_TEST_SUITE_P(Slow, SlowMenuTapperTest, testing::Range(1, 5));

using SlowMenuLayoutTest = MenuTest;

TEST_F(SlowMenuLayoutTest, NoTextIsClippedInAnyLanguageOrShapeOfScreen) {
    // Each entry continues from the screen the one before opened, so their order matters. "wait 0"
    // looks at the first screen as it comes.
    const char* tour[] = {"wait 0",
                          "tap Continue",
                          "key Escape",
                          "tap Play",
                          "tap CaptureFlag",
                          "key Escape; tap CustomBattle; tap winterland",
                          "tap coast",
                          "key Escape; tap DeathRace",
                          "key Escape; tap LoneWolf; tap depot",
                          "key Escape; key Escape; tap Loadout",
                          "key Escape; tap Skins; tap Skin19",
                          "key Escape; tap Profile",
                          "key Escape; tap Settings",
                          "tap Controls",
                          "key Escape; key Escape; tap Coins"};
    for (const char* language : {"en", "zh", "ja", "ru", "vi"}) {
        for (const Int2 pixels : {Int2{1280, 720}, Int2{2400, 1080}, Int2{1024, 768}}) {
            config.systemLanguage = language;
            config.screenPixels = pixels;
            // A folder for each combination, such as "en1280", keeps progress from leaking into
            // the next. Only the width is in the name, so two shapes of equal width would share
            // one.
            config.dataFolder = dataFolder.Path() / fmt::format("{}{}", language, pixels.x);
            Boot();
            // Large numbers make long texts, which are the likeliest to be clipped.
            Play("pref Coin 1234567; pref ShowLevelUp 1; pref TotalExp 200000");
            AwaitMenu();
            for (const char* step : tour) {
                Play(std::string(step) + "; wait 0.1");
                for (const InterfaceItem& item : VisibleItems())
                    EXPECT_FALSE(item.clipped) << item.object->Path() << " in " << language << " at " << pixels.x;
            }
        }
    }
}

} // namespace
} // namespace Drevolt
