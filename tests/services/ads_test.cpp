/*
 * Runs the ad services against a local server that can be told which units are sold out. The
 * fixture opens the menu with paced interstitials held back; the tests then ask for ads through
 * buttons or the coordinator, close them, and compare the unit shown or the reward paid. Game time
 * and real time differ here, because the game stands still under a full-screen ad. Several tests
 * change the server's stock or the coordinator's timer between steps, so the order of those lines
 * matters.
 */
#include "engine/platform/device.h"
#include "services/ad_coordinator.h"
#include "services/ads/app_open_ad_manager.h"
#include "services/ads/legacy_ad_manager.h"
#include "services/ads/local_ad_server.h"
#include "services/ads/rewards.h"
#include "services/promotion/promotion_button.h"
#include "support/menu_test.h"

namespace Drevolt {
namespace {

// Claims after 5.1 seconds, while kSkip gives up at 4.5, before the reward is earned. Both then
// leave 0.6 seconds for the ad to close and its outcome to arrive.
constexpr const char* kWatch = "wait 5.1; tap ClaimAd; wait 0.6";
constexpr const char* kSkip = "wait 4.5; tap SkipAd; wait 0.6";

class AdsTest : public MenuTest {
protected:
    static AdCoordinator& Ads() { return *AdCoordinator::_instance; }
    static LocalAdServer& Server() { return LocalAdServer::Current(); }

    /// The menu, without the remote configuration, and with no paced interstitial due for a long time.
    void Start(std::set<std::string> soldOut = {}) {
        Boot(true);
        // Set before the menu opens, so that the ads loaded from then on already find these units
        // sold out.
        Server().soldOut = std::move(soldOut);
        OpenMenu();
        Menu().Self().GetInTree<ClickWebtoButtonNew>()->SetEnabled(false);
        // The timer counts up towards the interval, so from here it needs more than 1000 seconds
        // of game time. Tests about pacing set it again themselves.
        Ads().Timer = -1000;
    }
    /// Closes the full-screen ad, and tells whose it was; empty when none shows.
    std::string Dismiss() {
        // One step lets an ad that was just requested appear. The unit's name is copied before the
        // ad is closed, and Escape is pressed only when there is an ad, because the menu's own
        // screens react to that key too.
        Step();
        const AdView* ad = Server().FullScreenAd();
        const std::string unit = ad ? ad->unit : "";
        if (ad)
            Play("key Escape");
        return unit;
    }
    // The steps in between let the program notice both changes, and give an app-open ad time to
    // come up.
    void ComeBack() {
        Device::Current().SetForeground(false);
        Step(2);
        Device::Current().SetForeground(true);
        Step(3);
    }
};

TEST_F(AdsTest, MenuRewardsArePaidAfterAWatchedAdAndNotAfterASkippedOne) {
    struct Case {
        std::string way, button;
        std::function<bool()> paid;
    };
    // The cases run in one session and build on each other. Each way starts from the screen where
    // the previous case ended, and 100 coins are the 50 of the first case plus 50 more.
    const Case cases[] = {
        {"wait 0", "CoinAd", [] { return Coins() == 50; }},
        {"tap Coins", "FreeCoins", [] { return Coins() == 100; }},
        {"key Escape; tap Skins; tap Skin5", "TrySkin", [] { return Preferences::GetInt("Team0Skin") == 5; }},
        {"wait 1.1; tap Loadout; tap Slot0; wait 0.3; tap SCAR", "Trial", [] { return !IsShown("Buy"); }}};
    Start();
    for (const auto& [way, button, paid] : cases) {
        // The skipped ad comes first, so the reward is known to be absent before the watched one
        // has to bring it.
        Play(way + "; tap " + button + "; " + kSkip);
        EXPECT_FALSE(paid()) << button;
        Play("tap " + button + "; " + kWatch);
        EXPECT_TRUE(paid()) << button;
    }
}

TEST_F(AdsTest, TheBattleStandsStillDuringTheAdThatPaysForACustomSetsWeapon) {
    Start();
    Play("battle depot deathrace 2; until visible Deploy; tap Set5; tap SCAR; tap Trial");
    const float began = Time::Now();
    // Waiting goes by real time, so two seconds pass for the ad while the game's clock must not
    // move.
    Play("wait 2");
    EXPECT_EQ(Time::Now(), began);
    Play("tap SkipAd; wait 0.6");
    EXPECT_GT(Time::Now(), began);
    EXPECT_NE(Preferences::GetString("UserSets5Primary"), "SCAR");
    Play(std::string("tap Trial; ") + kWatch);
    EXPECT_EQ(Preferences::GetString("UserSets5Primary"), "SCAR");

    // The reward belongs to the menu, so with a battle running, even an ad watched to its end must
    // leave the coins at 0.
    Ads().ShowRewardedAd(kMenuCoinsReward);
    Play(kWatch);
    EXPECT_EQ(Coins(), 0) << "the menu is gone";
}

TEST_F(AdsTest, AnAdOfEitherNetworkPaysOnceWhatItWasShownFor) {
    constexpr int kUnknownReward = 20;
    for (const std::string unit : {"local/rewarded", "local/secondRewarded"}) {
        // For the second unit the first is sold out, so the other network has to step in.
        Start({unit == "local/rewarded" ? "" : "local/rewarded"});
        const int before = Coins();
        for (auto [first, second] :
             {std::pair<int, int>{kMenuCoinsReward, kUnknownReward}, {kUnknownReward, kMenuCoinsReward}}) {
            // The second request arrives while the first ad is up and must not change what that ad
            // pays. The known reward adds 50 in the first round; in the second the unknown one is
            // first and adds nothing, so the total stays at before + 50.
            Ads().ShowRewardedAd(first);
            Run(1);
            Ads().ShowRewardedAd(second);
            ASSERT_EQ(Server().FullScreenAd()->unit, unit);
            Play(kWatch);
            EXPECT_EQ(Coins(), before + 50) << unit;
        }
        Play(std::string("tap CoinAd; ") + kSkip);
        EXPECT_EQ(Coins(), before + 50) << unit;
    }
}

TEST_F(AdsTest, InterstitialsComeFromTheHighestLoadedSlotAndLastFromTheSecondNetwork) {
    Start();
    for (const char* expected :
         {"local/interstitial2", "local/interstitial1", "local/interstitial0", "local/secondInterstitial"}) {
        for (int showing = 0; showing < 2; ++showing) { // the second is the one that replaced the first
            // The unit is declared sold out after its second showing is requested but before that
            // ad is closed. The ad still shows, but no new one can be loaded into its slot, and
            // the next request falls through to the following unit.
            Ads().showInterstitial();
            if (showing == 1)
                Server().soldOut.insert(expected);
            EXPECT_EQ(Dismiss(), expected);
            Run(0.6f);
        }
    }
    Ads().showInterstitial();
    EXPECT_EQ(Dismiss(), "");
}

TEST_F(AdsTest, ASixInTheModeRulesOutTheSecondNetworkButForTheResultsAd) {
    // With these sold out, an ad could come from the second network alone.
    Start({"local/interstitial0", "local/interstitial1", "local/interstitial2", "local/rewarded"});
    Ads().adCounttype = "16nobanner";
    Ads().Timer = 1000;
    Ads().showControlInterstitialAds();
    EXPECT_EQ(Ads().Timer, 1000);
    Ads().showControlInterstitialAdsA();
    // This call restarts the timer although no full-screen ad is up at the next check, whereas the
    // one before leaves it at 1000.
    EXPECT_EQ(Ads().Timer, 0);
    Ads().ShowRewardedAd(kMenuCoinsReward);
    EXPECT_EQ(Dismiss(), "");
    Ads().showInterstitial();
    EXPECT_EQ(Dismiss(), "local/secondInterstitial");
}

TEST_F(AdsTest, ScreensBringAnInterstitialOnlyOnceTheIntervalHasPassedInGameTime) {
    Start();
    // Two seconds are short of the interval, and the two at time scale 0 do not count. Another 1.1
    // make 3.1, so an ad comes. The four seconds spent under it do not count towards the next one
    // either.
    Ads().time_interval = 3;
    Ads().Timer = 0;
    Play("wait 2; tap Settings");
    EXPECT_EQ(Dismiss(), "");
    Time::SetScale(0);
    Play("wait 2; key Escape");
    EXPECT_EQ(Dismiss(), "");
    Time::SetScale(1);
    Play("wait 1.1; tap Settings; wait 4; tap CloseAd; key Escape");
    EXPECT_EQ(Dismiss(), "");
}

TEST_F(AdsTest, AnAdLeavesAPausedGamePaused) {
    Start();
    Ads().showInterstitial();
    // The game is paused while the ad is already up, so closing the ad must not simply set the
    // time scale back to 1.
    Time::SetScale(0);
    Play("tap CloseAd; wait 0.1");
    EXPECT_EQ(Time::Delta(), 0);
}

TEST_F(AdsTest, TheModeAtTwelveSecondsDecidesOnTheBanner) {
    for (auto [mode, later, banner] : {std::tuple{"1", "nobanner", true}, {"3nobanner", "1", false}}) {
        Start();
        // Stops shortly before the twelfth second. The mode is set then and swapped only after 13
        // seconds, so the swap must have no effect.
        RunUntil([] { return Time::Now() > 11.5f; }, 12);
        EXPECT_FALSE(IsShown("AdBanner/Strip"));
        Ads().adCounttype = mode;
        Run(1.5f);
        Ads().adCounttype = later;
        Run(1);
        EXPECT_EQ(IsShown("AdBanner/Strip"), banner);
    }
}

TEST_F(AdsTest, ComingBackShowsOneAppOpenAdWhileItIsFresh) {
    Start();
    ComeBack();
    ComeBack();
    EXPECT_EQ(Dismiss(), "local/appOpen");
    EXPECT_EQ(Dismiss(), "");

    Run(1);
    Ads().showInterstitial();
    ComeBack();
    EXPECT_EQ(Dismiss(), "local/interstitial2") << "it never covers another ad";

    for (auto [hours, expected] : {std::pair{3, "local/appOpen"}, {4, ""}}) {
        Run(1);
        // Makes the loaded ad older instead of waiting: at three hours it may still show, at four
        // it is stale.
        AppOpenAdManager::Instance().loadTime -= std::chrono::hours(hours);
        ComeBack();
        EXPECT_EQ(Dismiss(), expected);
    }
}

TEST_F(AdsTest, WithAdsOffNothingShows) {
    // Opens the menu without the fixture's Start, which is what would have booted the program with
    // ads.
    OpenMenu();
    Play("tap CoinAd");
    Ads().showInterstitial();
    ComeBack();
    EXPECT_FALSE(FindFirst<AdView>());
}

TEST_F(AdsTest, TheLegacyManagerShowsWhatItsSceneAskedFor) {
    Start();
    Object::Create("Legacy").Add<AdBehaviour>(AdSystems::LegacyAdManagerInterstitialOnly);
    Run(1);
    EXPECT_FALSE(LegacyAdManager::isBannerRequested());
    for (int showing = 0; showing < 4; ++showing) { // more than it has slots: closing reloads them
        LegacyAdManager::showInterstitial();
        EXPECT_EQ(Dismiss(), "local/legacyInterstitial");
        Run(0.6f);
    }

    // A second behaviour asks for the banner that the first one left unrequested.
    Object::Create("Legacy").Add<AdBehaviour>(AdSystems::LegacyAdManagerBannerOnly);
    Run(1);
    EXPECT_TRUE(IsShown("AdBanner/Strip"));
    for (auto [operation, shown] : {std::pair{&LegacyAdManager::HideBanner, false},
                                    {&LegacyAdManager::ShowBanner, true},
                                    {&LegacyAdManager::DestroyBanner, false}}) {
        operation();
        Step();
        EXPECT_EQ(IsShown("AdBanner/Strip"), shown);
    }
}

} // namespace
} // namespace Drevolt
