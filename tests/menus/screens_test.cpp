/*
 * Plays the menu's screens outside the weapon shop, from the first start with its welcome to
 * names, level-ups, coins, skins, sets, settings, the host app and the camera. A test usually puts
 * values into Preferences, opens the menu, sends a script of taps and keys, and compares what is
 * on screen with what was stored. Boot starts the game again in the middle of a test, which shows
 * what a new start makes of the stored values.
 */
#include <thread>

#include "menus/loadout/loadout_sets.h"
#include "menus/presentation.h"
#include "menus/skin_panel.h"
#include "player/global_settings_manager.h"
#include "player/hud/operating_interface.h"
#include "services/host_activity.h"
#include "support/menu_test.h"

namespace Drevolt {
namespace {

using MenuScreensTest = MenuTest;

TEST_F(MenuScreensTest, ANewPlayerIsGivenANameBeforeHeTypesOne) {
    AwaitMenu();
    EXPECT_TRUE(IsShown("Welcome"));
    EXPECT_NE(Preferences::GetString("PlayerName"), "");
    Play("key Escape; tap PlayerCard/Name");
    EXPECT_TRUE(IsShown("Rename") && !IsShown("Welcome"));
    EXPECT_EQ(TextOf("NameField/Text"), Preferences::GetString("PlayerName"));

    // Emptied rather than removed: the next start must take an empty name for none and make one up
    // in its language.
    Preferences::SetString("PlayerName", "");
    Step();
    config.systemLanguage = "zh";
    Boot();
    AwaitMenu();
    EXPECT_EQ(TextOf("Name/Text"), "狙神001");
}

TEST_F(MenuScreensTest, ASaveThatAppearsLateIsShownInPlaceOfTheDefaults) {
    Preferences::SetString("PlayerName", "Tester");
    Preferences::SetInt("Coin", 9000);
    driver.reset();
    world.reset();
    // Until Arrive is called the second game finds no save, and so it shows 0 coins and the
    // welcome.
    const LateSave save(dataFolder.Path(), config);
    Boot();
    AwaitMenu();
    EXPECT_EQ(TextOf("Coins/Balance"), "0");
    EXPECT_TRUE(IsShown("Welcome"));
    EXPECT_GE(TakeErrors(), 1) << "that the save cannot be made";
    save.Arrive();
    // A second more than the longest pause between tries, so at least one try falls after the save
    // has arrived.
    EXPECT_TRUE(RunUntil([] { return Preferences::IsSaving(); }, kLongestRetryPause + 1));
    AwaitMenu();
    EXPECT_EQ(TextOf("Coins/Balance"), "9000");
    EXPECT_EQ(TextOf("PlayerCard/Name/Text"), "Tester");
    EXPECT_FALSE(IsShown("Welcome"));
}

TEST_F(MenuScreensTest, ANameIsTwelveFilteredCharactersShownLiterally) {
    OpenMenu();
    // Sixteen letters are cut to twelve; ë and 狙 are dropped while the space stays; markup is kept
    // as plain text; and a masked word keeps its length, the full stop counted, while a long run
    // of digits shrinks to one letter.
    const std::pair<const char*, const char*> cases[] = {{"abcdefghijklmnop", "abcdefghijkl"},
                                                         {"Zoë 狙!", "Zo !"},
                                                         {"<size=99>x", "<size=99>x"},
                                                         {"Sh.it1234567", "*****a"}};
    for (const auto& [typed, kept] : cases) {
        Play("tap PlayerCard/Name");
        Retype("NameField", typed);
        Play("tap ConfirmName");
        EXPECT_EQ(Preferences::GetString("PlayerName"), kept);
        EXPECT_EQ(TextOf("Name/Text"), kept);
    }
    // Ten letters leave room for two, so X and Y go in and Z is refused; the end of the name is
    // not pushed out.
    Play("tap PlayerCard/Name");
    Retype("NameField", "abcdefghij");
    Play("tap NameField; key Home; type XYZ; tap ConfirmName");
    EXPECT_EQ(Preferences::GetString("PlayerName"), "XYabcdefghij");
}

TEST_F(MenuScreensTest, StoredNamesLoseTheirControlsAndStayInTheirCells) {
    // Characters that must not be shown stand on both sides of 40 wide letters. A stored name does
    // not pass through the input field, so the limit of twelve does not cut it and the labels have
    // to fit all 40.
    const std::string turned = "\u202E\x7F\u2028\u200B\u0301\U0001F600" + std::string(40, 'W') + "\u2029\U0001F44D";
    Preferences::SetString("PlayerName", turned);
    AwaitMenu();
    Preferences::SetString("UserSets0Name", turned); // over the preset's
    const std::string plain(40, 'W');
    EXPECT_EQ(TextOf("PlayerCard/Name/Text"), plain);
    EXPECT_FALSE(FindVisible("PlayerCard/Name/Text").at(0)->Get<Label>()->IsClipped());
    Play("tap Loadout");
    EXPECT_EQ(TextOf("SetName/Text"), plain);

    Play("battle city capture; idle; until alive; hold Rank; wait 0.1");
    const Label& own = *OperatingInterface::instance->rankRows.back().ScoreRankName;
    EXPECT_EQ(own.PlainText(), plain + "(You)");
    EXPECT_FALSE(own.IsClipped());
    const auto onScreen = [](const Label& label) {
        for (const InterfaceItem& item : VisibleItems())
            if (item.object.Get() == &label.Self())
                return item.rect;
        return Rect{};
    };
    EXPECT_LE(onScreen(own).max.x, onScreen(*OperatingInterface::instance->rankRows.back().ScoreRankKills).min.x);
}

TEST_F(MenuScreensTest, LettersThatCannotBeShownAreRefusedWithAWarning) {
    OpenMenu();
    Play("tap Loadout");
    for (const char* refused : {"\u05E9\u05DC\u05D5\u05DD", "\u0645\u0631\u062D\u0628\u0627", "\U0001F600", "\u202E",
                                "\x7F", "\u2028", "\u00AD"}) {
        // The name starts from Ok each time, so a character that slipped through would be seen in
        // the stored name.
        Retype("SetName", "Ok");
        Play(std::string("tap SetName; key End; type ") + refused + "; key Return");
        EXPECT_EQ(Preferences::GetString("UserSets0Name"), "Ok") << refused;
        EXPECT_EQ(TextOf("Toast/Text"), "That letter cannot be shown") << refused;
    }
    // A set's name takes letters beyond the Latin ones, where the player's name above drops 狙.
    Retype("SetName", "Отряд 名前");
    EXPECT_EQ(Preferences::GetString("UserSets0Name"), "Отряд 名前");
}

TEST_F(MenuScreensTest, AKeyboardPlayerEndsHisNameAndConfirmsItWithReturn) {
    OpenMenu();
    Play("tap PlayerCard/Name");
    Retype("NameField", "Rook");
    Play("tap NameField; key End; type s; key Return");
    EXPECT_TRUE(IsShown("Rename"));
    EXPECT_FALSE(IsShown("NameField/Caret"));
    Play("key Return");
    EXPECT_FALSE(IsShown("Rename"));
    EXPECT_EQ(Preferences::GetString("PlayerName"), "Rooks");
}

TEST_F(MenuScreensTest, ALevelUpIsShownUntilItIsAcknowledgedAndTheProfileAgrees) {
    // The experience lies halfway through level 3, 7 kills over 2 deaths make 3.5, and 2 victories
    // in 3 matches make 0.67, shown as 0.7.
    Play("pref TotalExp 2025; pref ShowLevelUp 1; pref CaptureFlagKills 7; pref CaptureFlagDeaths 2");
    Play("pref CaptureFlagVictoryTimes 2; pref CaptureFlagTimes 3");
    OpenMenu();
    EXPECT_EQ(TextOf("Before/Level") + TextOf("Before/Rank"), "2Private");
    EXPECT_EQ(TextOf("After/Level") + TextOf("After/Rank"), "3Private First Class");
    EXPECT_EQ(FindVisible("PlayerCard/Badge").at(0)->Get<Image>()->sprite, Sprite::Icon("rank_3"));
    // Being shown does not clear the mark; it is gone after Continue, so a popup cut short would
    // come again.
    EXPECT_EQ(Preferences::GetInt("ShowLevelUp"), 1);

    Play("tap Continue; tap Profile; wait 0.1");
    EXPECT_EQ(Preferences::GetInt("ShowLevelUp"), 0);
    EXPECT_EQ(TextOf("Lines/Level"), "Lv.3");
    EXPECT_FLOAT_EQ(FindVisible("Lines/Experience/Fill").at(0)->Get<Image>()->fillAmount, 0.5f);
    EXPECT_EQ(TextOf("KillRate/Value"), "3.5\nK/D");
    EXPECT_EQ(TextOf("WinRate/Value"), "0.7\nW/D");

    // With no deaths the rate comes out as if there were one: 7 kills give 7.0.
    Play("key Escape; pref CaptureFlagDeaths 0; tap Profile");
    EXPECT_EQ(TextOf("KillRate/Value"), "7.0\nK/D");
}

TEST_F(MenuScreensTest, TheFirstLevelHasNoPopup) {
    Play("pref ShowLevelUp 1");
    OpenMenu();
    EXPECT_FALSE(IsShown("LevelUpDialog"));
}

TEST_F(MenuScreensTest, RewardsReachEveryCoinLabel) {
    OpenMenu();
    // Two rewards of 50 arrive by different ways, one through the main menu and one through the
    // coin shop, and add up to 100.
    Menu().OnCoinLableBtnAdOver("50");
    Play("tap Loadout; tap Coins");
    CoinShop::instance->OnGetCoinSuccess("50");
    // Escape closes one layer after each look, so the second Coins/Balance is the label of the
    // screen beneath.
    for (const char* label : {"Dialog/Balance", "Coins/Balance", "Coins/Balance"}) {
        EXPECT_EQ(TextOf(label), "100");
        Play("key Escape");
    }
}

TEST_F(MenuScreensTest, ASkinIsPaidForOnceAndOnlyWithEnoughCoins) {
    OpenMenu();
    // A stored skin 77 falls back to skin 0, and 299 coins are one short of the price.
    Play("pref Coin 299; pref Team0Skin 77; tap Skins");
    EXPECT_TRUE(IsShown("Skin0/Highlight") && IsShown("UseSkin"));
    Play("tap Skin1; tap BuySkin");
    EXPECT_EQ(Coins(), 299);
    EXPECT_FALSE(IsShown("Toast") || IsShown("UseSkin"));

    Play("pref Coin 300; tap BuySkin");
    EXPECT_EQ(TextOf("Coins/Balance"), "0");
    EXPECT_FALSE(IsShown("Skin1/Lock"));
    EXPECT_EQ(TextOf("Skin1/PriceBg/已装备"), "300") << "the price stays on an owned skin";
    Play("pref Coin 300");
    SkinPanel::instance->Buy();
    EXPECT_EQ(Coins(), 300);

    Play("tap UseSkin; tap Skins; tap Skin18");
    EXPECT_TRUE(FindObject("Knight"));
    Play("key Escape");
    EXPECT_TRUE(FindObject("Scout") && !FindObject("Knight")) << "what was only tried on comes off";
    EXPECT_EQ(Preferences::GetInt("Team0Skin"), 1);
}

TEST_F(MenuScreensTest, ATrialSkinIsWornWithoutBeingOwnedOnEitherSide) {
    Play("pref SkinTeam 1");
    OpenMenu();
    Play("tap Skins; tap Skin5");
    SkinPanel::instance->OnTrialAdOver("");
    EXPECT_EQ(Preferences::GetInt("Team1Skin"), 5);
    EXPECT_FALSE(Preferences::Has("UnlockTeam1Skin5") || Preferences::Has("Team0Skin"));
    EXPECT_TRUE(IsShown("MainScreen"));
}

TEST_F(MenuScreensTest, SkinSetsLoadTheMaterialOfTheSkinInUse) {
    OpenMenu();
    Play("pref Team1Skin 1");
    auto &standing = Spawn<MeshRenderer>(), &fallen = Spawn<MeshRenderer>();
    auto& sets = Spawn<SkinSets>();
    // The second list belongs to team 1, so its stored skin 1 picks Knight, for the standing and
    // the fallen renderer alike.
    sets.SkinSetsList = {{standing, fallen, {"Rifleman", "Scout"}, {"Medic", "Knight"}}};
    sets.StartRoutine(sets.LoadSkinTeam1Assets());
    Step(2);
    EXPECT_THAT(standing.materials, testing::ElementsAre(Resources::Load<Material>("US/Knight")));
    EXPECT_EQ(fallen.materials, standing.materials);
}

TEST(PresetTest, StoresItsMembersWithHyphensForWeaponsAndFullStopsForGear) {
    using namespace LoadoutSets;
    const PreSet preset{"Odd",           PreSetPrimaryWeapon::S_40_GL, PreSetSecondaryWeapon::None,
                        PreSetGear::N_V, PreSetGear::GUSTAF,           PreSetGear::None};
    EXPECT_THAT(preset.StoredNames(), testing::ElementsAre("S-40-GL", "None", "N.V", "GUSTAF", "None"));
    EXPECT_EQ(PreSet{.PrimaryWeapon = PreSetPrimaryWeapon::TAC_50}.StoredNames()[kPrimary], "TAC-50");
    // Fixes two places in the enumerations, so that inserting or moving a member before them is
    // noticed.
    EXPECT_EQ(int(PreSetPrimaryWeapon::UMP45), 21);
    EXPECT_EQ(int(PreSetGear::GUSTAF), 15);
}

TEST_F(MenuScreensTest, ASetIsRenamedAndResetAndLargeGearCrowdsOutASlot) {
    OpenMenu();
    // Set 2 holds gear so large that the third gear slot goes; the FRAG forced into it is cleared
    // as the set opens. An unknown primary is shown as None.
    Play("pref UserSets2Gear3 FRAG; pref UserSets2Primary nothing; tap Loadout; tap Set2");
    EXPECT_EQ(TextOf("Slot0/Text"), "None");
    EXPECT_FALSE(IsShown("Slot4"));
    EXPECT_EQ(Preferences::GetString("UserSets2Gear3"), "");

    // The filter runs before the cut: 12345 becomes a, and then twelve characters are kept, the
    // last of them a space.
    Retype("SetName", "<b>12345 a very long name");
    EXPECT_EQ(TextOf("Set2/Text"), "<b>a a very ");
    Play("tap ResetSet");
    EXPECT_EQ(TextOf("Set2/Text"), "Anti-tank");
    EXPECT_EQ(TextOf("Slot0/Text"), "AK-47");

    Play("tap Set1; tap SetsToggle");
    EXPECT_TRUE(IsShown("Slot4") && !IsShown("Set1"));
}

TEST_F(MenuScreensTest, SettingsTakeEffectAndAreStored) {
    OpenMenu();
    Play("tap Settings");
    EXPECT_TRUE(IsShown("AutoFire/Off") && !IsShown("AutoFire/On"));
    Play("tap AutoFire");
    EXPECT_TRUE(IsShown("AutoFire/On") && !IsShown("AutoFire/Off"));
    Play("drag Sensitivity 600 0; tap Controls; key Escape; key Escape");
    EXPECT_TRUE(Preferences::Has("JumpFactorySetting"));
    Boot();
    OpenMenu();
    EXPECT_TRUE(GlobalSettingsManager::GetSetting().autoFire);
    EXPECT_TRUE(GlobalSettingsManager::GetSetting().autoReload);
    EXPECT_FLOAT_EQ(GlobalSettingsManager::GetSetting().TouchSensitivity, 1);
}

TEST_F(MenuScreensTest, ButtonsForTheHostAppShowOnlyWhenThereIsOne) {
    OpenMenu();
    EXPECT_FALSE(IsShown("MoreGames"));
    Play("tap Play; tap LoneWolf; tap Start; until visible Deploy; tap Pause; until visible Resume");
    EXPECT_FALSE(IsShown("MoreGames"));

    Boot();
    std::vector<int> sent;
    GetService<HostActivity>().itemInfo = [&](int code) { sent.push_back(code); };
    OpenMenu();
    Play("tap MoreGames; key Escape; tap Play; tap CaptureFlag; key Escape; tap Back; tap Settings; tap Privacy");
    Play("host Menu ShowTolvLoginUi; tap SignIn");
    EXPECT_THAT(sent, testing::ElementsAre(53, 23, 23, 23, 52, 53));
}

TEST_F(MenuScreensTest, TheHostShowsAndHidesTheStoreLogin) {
    OpenMenu();
    EXPECT_FALSE(IsShown("LoginDialog"));
    // The join lets the call finish first, so the dialog still being hidden shows that the work
    // waits for a frame, not that the thread was slow.
    std::thread([] { HostActivity::CallGame("Menu", "ShowTolvLoginUi", "ignored"); }).join();
    EXPECT_FALSE(IsShown("LoginDialog")) << "only on the main thread, in the next frame";
    Play("wait 0.02");
    EXPECT_TRUE(IsShown("LoginDialog"));
    // The last two calls name a method and an object that do not exist; neither may bring the
    // dialog back.
    Play("host Menu DissTolvLoginUi; host Menu NoSuchMethod; host Nobody ShowTolvLoginUi");
    EXPECT_FALSE(IsShown("LoginDialog"));
    Play("host Menu ShowTolvLoginUi");
    EXPECT_TRUE(IsShown("LoginDialog"));
}

TEST_F(MenuScreensTest, TheCameraGlidesBetweenViewsAndTheRunnerKeepsCrossing) {
    OpenMenu();
    const MenuRun& run = *Menu().menuRun;
    // The way to the loadout is broken off after 0.2 s, and the camera must still come to rest at
    // RoleShowTra.
    Play("tap Loadout; wait 0.2; key Escape; tap Skins; wait 0.6");
    EXPECT_THAT(run.GetCamera->Position(), IsNear(run.RoleShowTra->Position(), 1e-4f));
    const Vec3 runner = run.ManTra->Position();
    // After one full period the runner is back where it was, within 0.3.
    Run(run.Time);
    EXPECT_THAT(run.ManTra->Position(), IsNear(runner, 0.3f));
}

} // namespace
} // namespace Drevolt
