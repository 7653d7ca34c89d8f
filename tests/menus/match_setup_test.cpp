/*
 * Checks what the menu's choices become when a match starts. The tests set the options, through
 * Menu() or by scripted taps, start the match or try to, and read the result back from
 * UnitManager, Core, Preferences or the active scene. The menu goes away with its scene, so the
 * matchmaking test looks at MainMenu::menu in its loop before it reads a line.
 */
#include "engine/platform/display.h"
#include "support/menu_test.h"

namespace Drevolt {
namespace {

using MatchSetupTest = MenuTest;

TEST_F(MatchSetupTest, TheOptionsDecideTheTeamsAndTheSizeOfTheRanking) {
    // Enemies are bots times balance, rounded, and allies are the rest: 6 × 0.75 = 4.5 gives 4 and
    // 2. The online rows split evenly whatever the balance: 15 gives 8 and 7. The ranking is bots
    // + 1 for capture the flag and custom battles, and 10 for the other two modes, with 64 bots as
    // with 2.
    const struct {
        void (MainMenu::*mode)();
        bool online;
        float bots, balance;
        int allies, enemies, ranking;
    } cases[] = {{&MainMenu::SetCaptureFlagMode, false, 20, 0.5f, 10, 10, 21},
                 {&MainMenu::SetCustomBattles, false, 6, 0.75f, 2, 4, 7}, // a half goes to the even number
                 {&MainMenu::SetCustomBattles, true, 15, 0.9f, 7, 8, 16},
                 {&MainMenu::SetCustomBattles, true, 13, 0.9f, 7, 6, 14},
                 {&MainMenu::SetLoneWolfMode, false, 64, 0.5f, 32, 32, 10},
                 {&MainMenu::SetDeathRaceMode, false, 2, 0.5f, 1, 1, 10}};
    OpenMenu();
    for (const auto& match : cases) {
        Scenes::Load(kMenuScene);
        Step(2);
        (Menu().*match.mode)();
        Menu().SetOnline(match.online);
        Menu().numberActorsInput->SetValue(match.bots);
        Menu().botBalanceSlider->SetValue(match.balance);
        // Starting the menu scene itself spares loading a map; the registry is read before another
        // frame is stepped.
        Menu().StartLevel(kMenuScene);
        const UnitManager& registry = *UnitManager::instance;
        EXPECT_EQ(registry.QuorumA, match.allies);
        EXPECT_EQ(registry.QuorumB, match.enemies);
        EXPECT_EQ(std::ssize(registry.AllUnitForRank), match.ranking);
    }
}

TEST_F(MatchSetupTest, EachModeOffersItsMapsAndLeavesNoHiddenOptionOn) {
    OpenMenu();
    Play("tap Play; tap CustomBattle; tap coast; tap Assault; tap Night; drag Balance 150 0");
    EXPECT_EQ(Menu().currMapName, "coast");
    EXPECT_EQ(TextOf("MapName"), "Lighthouse Bay");
    EXPECT_FALSE(IsShown("depot"));
    EXPECT_GT(Menu().TeamSizes().y, 16);
    // A score the start would refuse; the next mode must show its own 200 in its place.
    Retype("VictoryScore", "0");

    Play("key Escape; tap LoneWolf");
    EXPECT_EQ(Menu().currMapName, "War_Snow_Small");
    EXPECT_FALSE(IsShown("coast") || IsShown("Soldiers"));
    EXPECT_FALSE(Menu().assaultModeToggle->IsOn() || Menu().nightModeToggle->IsOn());
    EXPECT_EQ(Menu().TeamSizes(), Int2(16, 16));
    EXPECT_EQ(Menu().VictoryScore(), 200);
}

TEST_F(MatchSetupTest, AnUnusableVictoryScoreRefusesTheStartWithAToastThatFades) {
    OpenMenu();
    Play("tap Play; tap CaptureFlag");
    for (const char* score : {"none", "0", "10000"}) {
        Retype("VictoryScore", score);
        Play("tap Start");
        EXPECT_THAT(TextOf("Toast/Text"), testing::HasSubstr("9999")) << score;
        Play("wait 1.6");
        EXPECT_FALSE(IsShown("Toast"));
        ASSERT_EQ(Scenes::Active().name, kMenuScene);
    }
}

TEST_F(MatchSetupTest, MatchmakingCountsUpWhileTheMenuTakesNoInput) {
    OpenMenu();
    // Back is pressed before the start and let go after it, so a press already begun must not get
    // through either.
    Play("tap Network1; tap Play; tap DeathRace; tap depot; hold Back; tap Start; release Back");
    EXPECT_THROW(Play("tap LoneWolf"), CommandError);
    Menu().SetCaptureFlagMode();
    EXPECT_TRUE(Core().DeathRaceMode);

    std::vector<std::string> lines;
    EXPECT_EQ(Display::TargetFrameRate(), 30);
    ASSERT_TRUE(RunUntil(
        [&] {
            if (MainMenu::menu)
                lines.push_back(Menu().OnlineState->Text());
            return !MainMenu::menu;
        },
        5));
    EXPECT_EQ(Scenes::Active().name, "depot") << "without the loading screen";
    EXPECT_EQ(Display::TargetFrameRate(), 60);
    EXPECT_THAT(lines, testing::IsSupersetOf({"Connect to server...", "Matching(32/32)"}));
}

TEST_F(MatchSetupTest, OnlyTheStandardStartRefillsEmptyGear) {
    // Gear 30 is left unset and reads 0, while gear 31 has one, so the refill to 2 shows on the
    // first and must pass over the second.
    Preferences::SetInt("GearCount31", 1);
    OpenMenu();
    Menu().StartLevel(kMenuScene);
    Step(2);
    EXPECT_EQ(Preferences::GetInt("GearCount30"), 0);
    Menu().StartSelevtLevel();
    EXPECT_EQ(Preferences::GetInt("GearCount30"), 2);
    EXPECT_EQ(Preferences::GetInt("GearCount31"), 1);
}

} // namespace
} // namespace Drevolt
