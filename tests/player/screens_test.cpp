/*
 * Checks the player's screens by operating them through short play scripts and then reading what
 * is visible, stored or audible. The layout checks gather the visible items and compare their
 * rectangles, so they work on whatever screen is up when they are called. Some tests start from
 * the program's boot and walk through a battle, handing control to a callback at each screen. The
 * others set up one situation directly and look at a single rule, such as stored positions,
 * ammunition text or minimap blips.
 */
#include <fmt/format.h>

#include "content/player/player.h"
#include "content/ui/kit.h"
#include "core/match/spawn_points.h"
#include "engine/audio/mixer.h"
#include "engine/platform/display.h"
#include "engine/platform/preferences.h"
#include "engine/scene/screen.h"
#include "player/global_settings_manager.h"
#include "player/hud/control_layout.h"
#include "player/hud/minimap.h"
#include "support/player_test.h"

namespace Drevolt {
namespace {

// The expectation is not fatal, so one call reports all the clipped items on the screen, with the
// path and text of each.
void ExpectNoClippedText() {
    for (const InterfaceItem& item : VisibleItems())
        EXPECT_FALSE(item.clipped) << item.object->Path() << ": " << item.text;
}

// Compares the rectangles of all tappable items pairwise. Touch pads and direct children of the
// minimap are dropped first, so other controls may lie over them. Two controls may also overlap
// when one is inside the other in the object tree. An overlap is reported twice, once from each
// side.
void ExpectControlsApart() {
    std::vector<InterfaceItem> controls = VisibleItems();
    std::erase_if(controls, [](const InterfaceItem& item) {
        return !item.tappable || item.object->Get<TouchPad>() || item.object->Parent()->name == "Minimap";
    });
    for (const InterfaceItem& a : controls)
        for (const InterfaceItem& b : controls)
            EXPECT_TRUE(&a == &b || a.object->IsInside(*b.object) || b.object->IsInside(*a.object) ||
                        a.rect.Intersection(b.rect).IsEmpty())
                << a.object->Path() << " overlaps " << b.object->Path();
}

class BattleScreensTest : public PlayerTest {};

/// On a real map, from the start of the program.
class BootedScreensTest : public PlayTest {
protected:
    // Boots the program again on each call, so a second call within a test acts as a restart, and
    // what is found afterwards must come from storage.
    void OpenBattle() {
        Boot();
        Play("battle depot capture; until visible Deploy");
    }

    /// Over everything, as the menu would show it.
    static ButtonLayOutPanel& OpenLayoutPanel() {
        ButtonLayOutPanel& layout = AddButtonLayoutPanel(Ui::MakeCanvas(Object::Create("Menu"), 50).Self());
        layout.Init();
        layout.Self().SetActive(true);
        return layout;
    }

    /// Goes through every screen of a battle.
    void Tour(const std::function<void(const char*)>& look) {
        // Each callback runs while its screen is still up, and the next script carries on from
        // there, so a callback must not leave the screen. The steps depend on their order: the
        // custom set is edited before deploying, and the gun is handled only once the player is
        // alive.
        OpenBattle();
        Play("wait 0.5; tap Card0");
        look("loadout");
        Play("tap Set5; tap SCAR");
        look("custom_set");
        Play("tap Done; tap Card0");
        Play("tap Deploy; until alive");
        Rig().unit->vip = true;
        Play("wait 8");
        look("hip");
        Play("tap Fire2; wait 0.6");
        look("aiming");
        // Takes a round out of the gun, so that the reload has something to put back.
        --Gun().ammo;
        Play("tap Fire2; tap Reload; wait 0.7");
        look("reloading");
        // Rank is held, not tapped: the ranking is looked at between the hold and the release.
        Play("hold Rank; wait 0.1");
        look("ranking");
        Play("release Rank; tap Pause");
        look("pause");
        OpenLayoutPanel();
        look("layout");
    }
};

// The ratios are 16:9, 20:9 and 4:3. The first shape is also the one in which the languages other
// than English are photographed.
constexpr std::array kShapes{Int2{1280, 720}, Int2{1600, 720}, Int2{1024, 768}};

class SlowBattleScreensTest : public BootedScreensTest {};

TEST_F(SlowBattleScreensTest, HoldAtEveryShapeInEveryLanguage) {
    for (const char* language : {"en", "zh", "ja", "ru", "vi"}) {
        config.systemLanguage = language;
        // With one folder for all, presets named in the first language would still be there for
        // the next. Both settings are made before the tour, because the tour boots the program.
        config.dataFolder = dataFolder.Path() / language; // the presets are named on the first run
        Tour([&](const char* screen) {
            for (const Int2 shape : kShapes) {
                const std::string name = fmt::format("player_{}_{}_{}x{}", screen, language, shape.x, shape.y);
                SCOPED_TRACE(name);
                // Nothing here sets the shape back, so the tour goes on to its next screen in the
                // last one, 1024x768.
                Screen::SetPixels(shape);
                ExpectNoClippedText();
                ExpectControlsApart();
                // English is saved in all three shapes and the other languages in the first alone.
                // Over the tour's eight screens that makes 8 * 3 + 4 * 8 = 56 pictures, while the
                // checks run for all 120 combinations.
                if (config.systemLanguage == "en" || shape == kShapes[0])
                    Display::SaveScreenshot(ShotPath(name));
            }
        });
    }
}

TEST_F(BattleScreensTest, NoSeatShowsOverlappingControls) {
    StartOnRange();
    Rig().SetEnabled(false);
    // Turned on by hand, since no vehicle is near to bring it up; an overlap with it in one of the
    // modes is then found too.
    Hud().UseBtn->Self().SetActive(true);
    for (const auto& mode : {Hud().NormalMode, Hud().CarMode, Hud().DriverMode, Hud().GunnerMode, Hud().TankMode}) {
        OperatingInterface::ApplyMode(mode);
        ExpectControlsApart();
    }
}

TEST_F(BootedScreensTest, OptionsAndAMovedControlSurviveARestart) {
    OpenBattle();
    // One tap per switch. The two are expected to end up opposite, which shows that each value is
    // kept under its own option.
    Play("tap Pause; tap AutoFire; tap AutoReload; tap Sensitivity; tap Resume");
    const ButtonLayOutPanel& layout = OpenLayoutPanel();
    const Vec2 authored = layout.Jump->ScreenPosition();
    // The panel's copy of the control must start where the real one stands, or the dragged
    // distance could not be carried over to it.
    EXPECT_THAT(authored, IsNear(Hud().Jump->ScreenPosition(), 0.01f));
    Play("wait 0.1; drag ButtonLayout/Jump -700 300; tap Save");

    // From here on the panel of the first run is not used: the authored position was copied out of
    // it, and everything below is read from the second run.
    OpenBattle();
    const GlobalSettingsManager::Setting& options = GlobalSettingsManager::GetSetting();
    EXPECT_NEAR(options.TouchSensitivity, 0.525f, 0.01f);
    EXPECT_TRUE(options.autoFire);
    EXPECT_FALSE(options.autoReload);
    EXPECT_THAT(Hud().Jump->ScreenPosition(), IsNear(authored + Vec2(-700, 300), 0.1f));
}

TEST_F(BattleScreensTest, ASoundSwitchedOffInThePauseMenuStaysSilentAfterResuming) {
    OpenLoadoutPanel();
    Play("tap Pause; tap EffectsSwitch; tap Resume");
    EXPECT_EQ(Mixer::Level(MixerGroup::Effects), Mixer::kMuted);
    // Level 0 is a group at its normal loudness, not silence. It shows that the effects switch
    // leaves the music alone.
    EXPECT_EQ(Mixer::Level(MixerGroup::Music), 0);

    Play("tap Pause; tap MusicSwitch; tap EffectsSwitch");
    EXPECT_EQ(Mixer::Level(MixerGroup::Effects), 0) << "switched on while paused, as the switch says";
    Play("tap Resume");
    EXPECT_EQ(Mixer::Level(MixerGroup::Effects), 0);
    EXPECT_EQ(Mixer::Level(MixerGroup::Music), Mixer::kMuted);
}

TEST_F(BattleScreensTest, ABadStoredPositionLeavesTheControlWhereItWasAuthored) {
    RectTransform& control = RectOf(Ui::AddGroup(Ui::MakeCanvas(Object::Create("Hud")), "Jump", Ui::Sized(9, 9)));
    const Vec2 authored = control.ScreenPosition();
    // Covers missing, surplus and unreadable parts, a value that is not a number, and positions
    // out of range. The comparison is exact, so "12," must not move even the x coordinate.
    for (const char* text : {"", "12", "12,", ",7", "a,b", "1,2,3", "nan,5", "-4,100", "100,5000"}) {
        Preferences::SetString("JumpUserSetting", text);
        PlaceAsStored(control, "Jump");
        EXPECT_EQ(control.ScreenPosition(), authored) << text;
    }
    // No user setting is stored for this name, so the factory setting is what places the control.
    Preferences::SetString("UseFactorySetting", "100.5,200");
    PlaceAsStored(control, "Use");
    EXPECT_THAT(control.ScreenPosition(), IsNear(Vec2(100.5f, 200), 0.01f));
}

TEST_F(BattleScreensTest, AmmunitionTextKnowsTheEndlessAndTheAbsent) {
    StartOnRange();
    // A spare count of -2 is written as endless and -1 leaves out the spare part altogether. With
    // -1 loaded, the text is "0" for no spare rounds and empty for three.
    for (const auto& [loaded, spare, text] :
         {std::tuple{7, 30, "7/30"}, {7, -2, "7/∞"}, {7, -1, "7"}, {-1, 0, "0"}, {-1, 3, ""}}) {
        Gun().ammo = loaded;
        Player().spareAmmo[0] = spare;
        EXPECT_EQ(Hud().UpdateUI(&Gun()), text);
    }
}

TEST_F(BattleScreensTest, AnEnemyIsOnTheMinimapOnlyWhileHisShotsGiveHimAway) {
    StartOnRange();
    for (const char* kind : {"ZuzuzoRoz/Light", "ZuzuzoRoz/Flyer"}) {
        Unit& enemy = SpawnBot(kind, {-50, 0, 0});
        const Image& blip = *MinimapManager::instance->UIImage->Self().Child(0).Get<Image>();
        Step();
        EXPECT_FALSE(blip.IsEnabled()) << kind;
        enemy.AttractHatred();
        Step();
        EXPECT_TRUE(blip.IsEnabled()) << kind;
        // The enemy stands at x = -50 and z = 0. On a map 200 units wide and centred on the origin
        // that is -50 / 200 + 0.5 = 0.25 across and 0.5 up.
        EXPECT_THAT(RectOf(blip).anchorMin, IsNear(Vec2(0.25f, 0.5f), 0.01f)) << kind;
        EXPECT_EQ(blip.sprite, Sprite::Icon("blip")) << kind;
    }
}

TEST_F(BattleScreensTest, APickedPointThatFallsIsForgotten) {
    OpenLoadoutPanel();
    // Spawn point 1 has to belong to team 0 before it can be picked. Its owner changes again after
    // the pick but before deploying, so the player must come out near point 0 instead.
    Point(1).SetOwner(0);
    Play("tap SpawnB");
    EXPECT_TRUE(Shows("Highlight"));
    EXPECT_EQ(MinimapManager::ChooseGeneratePoint(), nullptr) << "while the panel is up";
    Point(1).SetOwner(1);
    Deploy();
    EXPECT_LT(Distance(Player().GetPosition(), Point(0).Position()), 15);
    EXPECT_FALSE(Shows("Highlight"));
}

} // namespace
} // namespace Drevolt
