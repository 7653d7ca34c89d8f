// Every item of the catalogue in the player's hands: drawn, used and reloaded by real input.
#include "support/arsenal_test.h"

#include "combat/projectiles/special_projectiles.h"
#include "combat/weapons/night_vision.h"
#include "core/world/day_night.h"

namespace Drevolt {
namespace {

// Selects the check made after use, and also how the player and the dummy are prepared before it.
// NightVision leaves the common test early, so its branch in the switch is empty.
enum class Does { Wound, Blast, Burn, Stun, Screen, Heal, Resupply, NightVision, Block };
enum class Use { Tap, Hold, Aimed, PlaceAndDetonate, MarkAndLock };

// The defaults suit a plain gun: one tap at a dummy 8 m off, judged 0.6 s later. A row therefore
// states only what differs from that.
struct Case {
    const char* name;
    Does effect = Does::Wound;
    Use use = Use::Tap;
    float distance = 8; ///< m to the dummy
    float pitch = 2;    ///< degrees down
    float wait = 0.6f;  ///< s for the effect
};

// The level pitch and the 4 s wait also tell the test to build a wall behind the dummy. Change
// either and the throw loses its backstop.
constexpr Case Thrown(const char* name, Does effect) { return {name, effect, Use::Tap, 11, 0, 4}; }
constexpr Case Launched(const char* name) { return {name, Does::Blast, Use::Tap, 12, 2, 1}; }

// The order counts: the catalogue test compares row i with entry i, so a new item must go in at
// the same place in both.
constexpr Case kCases[] = {{"AK-47"},
                           {"M3A1"},
                           {"SCAR"},
                           {"M416"},
                           {"M249"},
                           {"MP5"},
                           {"M9"},
                           {"M2000"},
                           {"HKP7"},
                           {"GLOCK17"},
                           {"REVOLVER"},
                           {"DUAL-M9"},
                           {"UZI"},
                           {"AGRAM"},
                           {"P90"},
                           {"BOW", Does::Wound, Use::Hold},
                           Launched("MGL"),
                           {"VECTOR"},
                           {"UMP45"},
                           {"M133"},
                           {"SAWED"},
                           {"SVD", Does::Wound, Use::Aimed},
                           {"TAC-50", Does::Wound, Use::Aimed},
                           {"BARRETT", Does::Wound, Use::Aimed},
                           {"GATLING", Does::Wound, Use::Hold},
                           Thrown("MOLOTOV", Does::Burn),
                           {"MiniGun", Does::Wound, Use::Hold},
                           Launched("S-40-GL"),
                           Launched("RPG"),
                           {"C4", Does::Blast, Use::PlaceAndDetonate, 3, 65},
                           Thrown("FRAG", Does::Blast),
                           Thrown("M84", Does::Stun),
                           Thrown("SMOKE", Does::Screen),
                           Thrown("SPEARHEAD", Does::Blast),
                           Launched("GUSTAF"),
                           {"FGM", Does::Blast, Use::MarkAndLock, 30, 3, 4},
                           {"FLAME", Does::Burn, Use::Hold, 5},
                           {"SABRE", Does::Wound, Use::Tap, 1.6f},
                           {"AXE", Does::Wound, Use::Tap, 1.6f},
                           {"SHIELD", Does::Block},
                           {.name = "EPI", .effect = Does::Heal, .wait = 2.6f},
                           {"N.V", Does::NightVision},
                           {"CAISSON", Does::Resupply, Use::Tap, 8, 20, 4},
                           {"MEDKIT", Does::Heal, Use::Tap, 8, 20, 4}};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Case. Failures
// then show the item's name instead of raw bytes.
void PrintTo(const Case& item, std::ostream* out) { *out << item.name; }

class EveryItemTest : public ArsenalTest, public testing::WithParamInterface<Case> {
protected:
    // Magazine and spare rounds are added up because a reload only moves rounds between them. With
    // 30 + 90, one shot leaves 29 + 90 = 119, and the reload gives 30 + 89, still 119.
    static int Rounds(const Weapon& weapon) { return weapon.ammo + weapon.GetSpareAmmo(); }

    void Operate(Use use) {
        // The aim is not toggled back here, so the item stays aimed for the rest of the test.
        if (use == Use::Aimed || use == Use::MarkAndLock)
            ToggleAim();
        Pull(use == Use::Hold ? 2 : 0.05f);
        // The second pull sets off what the first one placed, or fires at what it marked. The 2.2
        // s between them give the charge time to settle or the lock time to form.
        if (use == Use::PlaceAndDetonate || use == Use::MarkAndLock) {
            Run(2.2f);
            Pull();
        }
    }

    /// The health that a rifle shot at his chest costs the player.
    float HarmOfAShotFromAhead() {
        const float before = Player().HP;
        // The bullet starts 6 m along world forward and is turned by 180 degrees to fly back, so
        // the player must still face that way. It has 0.2 s to arrive, which takes a speed of
        // about 30 m/s.
        Templates::Get("Projectile/bullet")
            .Instantiate(Player().GetCenterPosition() + kForward * 6.0f, FromEuler(0, 180, 0));
        Run(0.2f);
        return before - Player().HP;
    }

    void ExpectNightVision() {
        // This has to be read before the item is given, since receiving it already changes the sky
        // colour that serves as the sign here.
        const Color day = SceneAtmosphere().ambientSky;
        Play("give N.V; wait 0.6"); // choosing its pocket switches it on
        EXPECT_NE(SceneAtmosphere().ambientSky, day);
        // The first press switches it off; the second, 0.1 s later, must be ignored. If it
        // counted, the goggles would be on again after the wait and the sky would differ from day.
        Play("key 3; wait 0.1; key 3; wait 0.6");
        EXPECT_EQ(SceneAtmosphere().ambientSky, day) << "the second press came while it was still switching";
        Play("key 3; key K; wait 0.1");
        EXPECT_EQ(SceneAtmosphere().ambientSky, day) << "he died with it on";
    }
};

TEST_F(ArsenalTest, TheCatalogueHoldsTheItemsOfThisTableInShopOrder) {
    const auto& entries = WeaponCatalogues::instance->data;
    // A difference in size ends the test here, because the loop below uses the catalogue's index
    // on the table too.
    ASSERT_EQ(entries.size(), std::size(kCases));
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i]->name, kCases[i].name);
}

TEST_P(EveryItemTest, IsDrawnUsedAndReloaded) {
    const Case& item = GetParam();
    if (item.effect == Does::NightVision)
        return ExpectNightVision();
    Weapon& weapon = Give(item.name);
    ASSERT_TRUE(weapon.unholstered);
    Look(item.pitch);
    Unit& dummy = Dummy(item.distance);
    // He stands 2 m beside the dummy to show that a blast reaches beyond its target.
    Unit& bystander = Toughen(SpawnBot("Soldier/0", dummy.Position() + kRight * 2.0f));
    if (item.wait >= 4 && item.pitch == 0)
        Wall(item.distance + 0.5f); // what is thrown drops at its foot
    Player().vip = false;
    // A healing item starts from 5 and must reach 35, so it has to restore at least 30. In the
    // other cases the player is tough enough to outlast his own blasts and fire.
    Player().HP = item.effect == Does::Heal ? 5 : kTough;
    Player().pacify = kTough;
    // With the pocket emptied first, any round found in it afterwards must have come from the
    // crate.
    Player().spareAmmo[0] = item.effect == Does::Resupply ? 0 : Player().spareAmmo[0];
    const int rounds = Rounds(weapon);

    Operate(item.use);
    bool burnt = false, stunned = false;
    dummy.pacify = item.effect == Does::Stun ? Unit::kFull : kTough;
    // The predicate always returns false, so the full wait is run. It serves to look at the dummy
    // on each check and latch what it sees, since a burn or a stumble may be over by the end.
    RunUntil([&] { return burnt |= dummy.burnTime > 0, stunned |= dummy.stumble, false; }, item.wait);

    const auto smoking = [](const ParticleSystem* effect) { return effect->ParticleCount() > 10; };
    switch (item.effect) {
    case Does::Wound: EXPECT_LT(dummy.HP, kTough - 15); break;
    // The larger of the two healths must be below the limit, so both soldiers have to lose more
    // than 30.
    case Does::Blast: EXPECT_LT(std::max(dummy.HP, bystander.HP), kTough - 30); break;
    case Does::Burn: EXPECT_TRUE(burnt); break;
    // A stun may hurt a little, but a loss of 20 or more would make it a weapon of another kind.
    case Does::Stun: EXPECT_TRUE(stunned && dummy.HP > kTough - 20); break;
    case Does::Screen:
        EXPECT_TRUE(std::ranges::any_of(FindAll<ParticleSystem>(), smoking) && dummy.HP == kTough);
        break;
    case Does::Heal: EXPECT_GE(Player().HP, 35); break;
    case Does::Resupply: EXPECT_GT(Player().spareAmmo[0], 0); break;
    case Does::Block:
        EXPECT_LT(dummy.HP, kTough) << "its pistol";
        // The lowered shield is measured first, as proof that the shot does harm; without it the
        // zero for the raised shield would mean nothing. Each call compares health before and
        // after its own shot, so the first loss does not disturb the second.
        EXPECT_GT(HarmOfAShotFromAhead(), 0) << "lowered";
        ToggleAim();
        EXPECT_EQ(HarmOfAShotFromAhead(), 0) << "raised";
        EXPECT_FALSE(weapon.CanFire());
        break;
    case Does::NightVision: break;
    }
    // An endless magazine has no count that could fall or be refilled, so the reload checks do not
    // apply.
    if (weapon.parameters.Magazine == Weapon::kEndlessClip)
        return;

    EXPECT_LT(Rounds(weapon), rounds);
    const int left = Rounds(weapon);
    Play("key R");
    // Both conditions are needed: the magazine must be full and the reload finished, within 4 s.
    EXPECT_TRUE(RunUntil([&] { return weapon.AmmoFull() && !weapon.reloading; }, 4));
    EXPECT_EQ(Rounds(weapon), left) << "a reload neither makes nor loses rounds";
}

// No name generator is given, as names such as "AK-47" or "N.V" hold characters that GoogleTest
// forbids in test names. The tests are numbered by row instead, and PrintTo supplies the name.
INSTANTIATE_TEST_SUITE_P(Arsenal, EveryItemTest, testing::ValuesIn(kCases));

} // namespace
} // namespace Drevolt
