// Nobody plays like this, which is the point: whatever he does, the game must neither crash nor log an error.
#include <random>

#include "combat/vehicles/vehicle.h"
#include "combat/weapons/weapon_catalogues.h"
#include "content/maps/maps.h"
#include "engine/ui/inspect.h"
#include "player/player_input.h"
#include "support/battle_test.h"

namespace Drevolt {
namespace {

// Throws weighted random commands at whole battles, and checks separately that a match on each map
// runs to its settlement. RandomPlayer turns its dice into keys, mouse moves, taps, weapons,
// vehicle rides and jumps to the enemy, with a short wait after each. The long test starts one
// battle after another until enough unpaused frames have passed.
constexpr std::array kModes{"capture", "deathrace", "lonewolf", "custom"};
// W and MouseLeft are listed twice, which doubles their chance to 2 in 11.
constexpr std::array kHeldKeys{"W", "W", "A", "S", "D", "Shift", "Z", "X", "MouseLeft", "MouseLeft", "MouseRight"};
constexpr std::array kTappedKeys{"Space", "C", "R", "E", "F", "V", "1", "2", "3", "4", "5", "Tab", "Escape"};

class RandomPlayer {
public:
    RandomPlayer(Driver& driver, unsigned seed) : driver_(driver), dice_(seed) {}

    void StartBattle(std::string_view map) {
        // Asks for 4 to 32 as the number, and for night one time in four.
        Do("battle {} {} {} {}", map, Pick(kModes), 4 + Below(29), Below(4) == 0 ? "night" : "");
    }

    // Of 100 rolls 30 hold or release a key, 20 tap one, 20 move the mouse, 2 tap the screen, 6
    // give a weapon, 4 board, 3 join the fight and 15 only wait. When he is not playing, all from
    // 70 up tap the screen, which gets him through panels and keeps the later branches from
    // running without a living soldier.
    void Act() {
        const int roll = Below(100);
        if (roll < 30)
            Do("{} {}", Below(3) == 0 ? "keyup" : "keydown", Pick(kHeldKeys));
        else if (roll < 50)
            Do("key {}", Pick(kTappedKeys));
        else if (roll < 70)
            Do("mouse {} {}", Below(400) - 200, Below(120) - 60);
        else if (roll < 72 || !IsPlaying())
            TapAnything();
        else if (roll < 78)
            Do("give {}", Pick(WeaponCatalogues::instance->data)->name);
        else if (roll < 82)
            BoardAnything();
        else if (roll < 85)
            JoinTheFight();
        driver_.Wait(float(Below(30)) * Driver::kFrame);
    }

private:
    // The limit must not be 0, so callers check lists that may be empty first.
    int Below(std::size_t limit) { return int(dice_() % limit); }
    template <class Choices> typename Choices::value_type Pick(const Choices& choices) {
        return choices[Below(choices.size())];
    }
    template <class... Values> void Do(fmt::format_string<Values...> command, Values&&... values) {
        driver_.Execute(fmt::format(command, std::forward<Values>(values)...));
    }
    static bool IsPlaying() {
        // The clock stands still during a pause, which therefore does not count as playing.
        return PlayerInput::instance && !PlayerInput::instance->unit->WhetherDead && Time::Delta() > 0;
    }

    void TapAnything() {
        std::vector<InterfaceItem> items = VisibleItems();
        std::erase_if(items, [](const InterfaceItem& item) { return !item.tappable; });
        if (!items.empty())
            Do("tap \"{}\"", Pick(items).object->Path());
    }

    void BoardAnything() {
        Unit& soldier = *PlayerInput::instance->unit;
        const Refs<Vehicle>& vehicles = UnitManager::instance->vehicles;
        if (!vehicles.empty() && !soldier.IsGetOn() && !soldier.stumble)
            soldier.GetOn(Pick(Pick(vehicles)->seats));
    }

    void JoinTheFight() {
        const Refs<Unit>& enemies = UnitManager::instance->aliveUnits[1];
        if (enemies.empty())
            return;
        const Vec3 at = Pick(enemies)->GetPosition();
        // An enemy at 10, 2, 40 gives "place 10 3 37 0 0".
        Do("place {} {} {} 0 0", at.x, at.y + 1, at.z - 3);
    }

    Driver& driver_;
    std::mt19937 dice_;
};

/// Twelve runs of five minutes.
class SlowRandomPlayerTest : public PlayTest, public testing::WithParamInterface<int> {};

TEST_P(SlowRandomPlayerTest, PlaysWithoutAnError) {
    constexpr int kFrames = 5 * 60 * 60, kLongestVisit = 100 * 60;
    int frames = 0;
    // Paused frames are not counted, so time spent in the pause menu does not shorten the five
    // minutes.
    driver->stepped.Subscribe(driver.get(), [&](float) { frames += Time::Delta() > 0; });
    RandomPlayer player(*driver, GetParam());
    // Starting from the seed gives neighbouring runs different first maps.
    for (int visit = GetParam(); frames < kFrames; ++visit) {
        player.StartBattle(kMapNames[visit % kMapNames.size()]);
        // He leaves by the pause menu or the result screen, or is pulled out of whatever is going on.
        for (const int end = frames + kLongestVisit; frames < end && Scenes::Active().name != kMenuScene;)
            player.Act();
    }
}

INSTANTIATE_TEST_SUITE_P(Slow, SlowRandomPlayerTest, testing::Range(0, 12));

class SlowEveryMapTest : public PlayTest, public testing::WithParamInterface<const char*> {};

TEST_P(SlowEveryMapTest, AMatchRunsFromTheBootSceneToItsSettlement) {
    Play(fmt::format("battle {} deathrace; idle; until alive", GetParam()));
    const Data state = Play("until settled 600; state");
    EXPECT_TRUE(state["winner"]);
}

// Names each test after its map instead of a number.
INSTANTIATE_TEST_SUITE_P(Slow, SlowEveryMapTest, testing::ValuesIn(kMapNames),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace Drevolt
