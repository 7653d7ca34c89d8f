/*
 * Sends the walking and flying kinds of Unit_ZuzuzoRoz through fights, falls, deaths and new lives
 * on the drill ground. A body switches between a standing form and a ragdoll form, both reached
 * through its ToiletRagdoll, and many checks ask which form is in use and whether its parts are
 * back in place. Where chance decides how a fall goes, the test repeats it. Rounds that enlist new
 * bodies first kill the old ones and move them away, so that each starts on empty ground.
 */
#include "core/flow/system_core.h"
#include "core/units/zuzuzoroz_emote.h"
#include "drill_ground.h"

namespace Drevolt {
namespace {

class ZuzuzoRozTest : public DrillGroundTest {
protected:
    static Unit_ZuzuzoRoz& EnlistKind(const std::string& kind, Vec3 position = {}) {
        // The cast is unchecked: the kind must name a template whose unit really is a
        // Unit_ZuzuzoRoz.
        return static_cast<Unit_ZuzuzoRoz&>(Enlist("ZuzuzoRoz/" + kind, position));
    }
};

TEST_F(ZuzuzoRozTest, EveryWalkerKillsASoldierAndNeverRunsDry) {
    for (const char* kind : {"Light", "Heavy", "Gunner"}) {
        Unit &attacker = EnlistKind(kind), &soldier = Enlist("Soldier/0", {0, 0, 20});
        // This condition also does the steering: each time it is asked, it aims anew from the
        // muzzle at the soldier's centre and flips the trigger, so that a weapon needing a fresh
        // pull for each shot keeps firing.
        const auto killed = [&] {
            OrdersOf(attacker).aim = Normalized(soldier.GetCenterPosition() - attacker.GunMuzzlePosition());
            OrdersOf(attacker).fire ^= true;
            return soldier.WhetherDead;
        };
        EXPECT_TRUE(RunUntil(killed, 6)) << kind;
        // Emptied by hand, the weapon has to fill itself again without a call for help.
        attacker.usingWeapon->ammo = 0;
        EXPECT_TRUE(RunUntil([&] { return attacker.usingWeapon->AmmoFull(); }, 3)) << kind;
        EXPECT_FALSE(attacker.needHelp);
        Hit(attacker, 1000, 0);
        // The next pair is enlisted at the same two places, and these bodies would lie in the way.
        for (Unit* gone : {&attacker, &soldier})
            gone->Self().SetPosition({100, 0, 0});
    }
}

TEST_F(ZuzuzoRozTest, ItsHeadHasEveryStateThatItsEmotesAskFor) {
    Unit_ZuzuzoRoz& body = EnlistKind("Light");
    Animator& head = *body.GetAnimator;
    for (int face = 1; face <= ZuzuzoRozEmote::kFaces; ++face)
        head.Play("face" + std::to_string(face));
    for (const auto& moves : {ZuzuzoRozEmote::headAnimeStr, ZuzuzoRozEmote::headNeckStretchAnimeStr})
        for (const char* move : moves)
            head.Play(move, 1);
    body.toiletRagdoll->normalZuzuzoRozEmote->SetNeckStretch();
    // Playing an unknown state throws nothing but logs an error, so the absence of errors is the
    // real check of all the calls above.
    EXPECT_EQ(TakeErrors(), 0);
}

TEST_F(ZuzuzoRozTest, KnockedOverItThrowsUpItsHandsAndThenRightsItself) {
    Unit_ZuzuzoRoz& body = EnlistKind("Light");
    const ToiletRagdoll& toilet = *body.toiletRagdoll;
    for (int fall = 0; fall < 4; ++fall) { // only some falls topple it
        Hit(body, 1, 500, {100, 0, 50});
        Run(0.5f);
        ASSERT_TRUE(toilet.IsRagdollState());
        EXPECT_EQ(toilet.ragdollZuzuzoRozEmote->Get<Animator>()->StateName(1), "HoleUp");
        ASSERT_TRUE(RunUntil([&] { return !body.stumble; }, 8)) << fall;
        // The standing form and its hit box must both be back, or it would stand there unseen or
        // unhurt by shots.
        EXPECT_TRUE(toilet.normalObj->IsActive() && toilet.hitbox->IsRunning());
    }
}

// Whether it topples off or slumps where it stood, it gets up on the ground below, and not in the air where the crates
// it stood on were.
TEST_F(ZuzuzoRozTest, ItsFootingShotAwayItFallsAndGetsUpOnTheGroundBelow) {
    for (int fall = 0; fall < 4; ++fall) { // half of all falls topple it
        Object& crates = Object::Create("Crates");
        // The crates are a cube of 3 m with its centre at 1.5 m, so their top is at the height
        // where the body is enlisted.
        crates.SetPosition({0, 1.5f, 0});
        crates.Add<BoxCollider>(Vec3{3, 3, 3});
        Unit_ZuzuzoRoz& body = EnlistKind("Light", {0, 3, 0});
        Run(0.5f);
        ASSERT_NEAR(body.Position().y, 3, 0.1f);
        crates.Destroy();
        ASSERT_TRUE(RunUntil([&] { return body.stumble; }, 1)) << fall;
        EXPECT_TRUE(RunUntil([&] { return !body.stumble; }, 10)) << fall;
        // Two more seconds show that it really stands, and does not get up in the air only to fall
        // again.
        Run(2);
        EXPECT_FALSE(body.stumble) << fall;
        EXPECT_NEAR(body.Position().y, 0, 0.2f) << fall;
        Hit(body, 1000, 0);
        body.Self().SetPosition({100, 0, 0});
    }
}

TEST_F(ZuzuzoRozTest, KilledWhileRightingItselfItStaysDown) {
    Unit_ZuzuzoRoz& body = EnlistKind("Gunner");
    Hit(body, 1, 500, {100, 0, 0});
    // Waits until the righting is under way, so that death comes in the middle of it. A righting
    // that ran on would put the dead body back on its feet.
    ASSERT_TRUE(RunUntil([&] { return body.toiletRagdoll->inAnimate; }));
    Hit(body, 1000, 0);
    Run(3);
    EXPECT_TRUE(body.toiletRagdoll->IsRagdollState());
}

TEST_F(ZuzuzoRozTest, ItsRemainsBurnBlowUpAndComeBackOnceAndWhole) {
    Unit_ZuzuzoRoz& body = EnlistKind("Gunner");
    const ToiletRagdoll& toilet = *body.toiletRagdoll;
    const Object& lid = toilet.toiletLidRig->Self();
    // The place is copied, because the lid is about to be blown off and its own position changes
    // with it.
    const Vec3 lidPlace = lid.LocalPosition();
    OrdersOf(body).respawnAt = base;
    // The trigger stays down through every death, which is why holdingFire has to be cleared by
    // the death itself.
    OrdersOf(body).fire = true;
    // The first death leads to the second life, so the counter starts at 2.
    for (int life = 2; life <= 4; ++life) {
        Run(0.5f);
        Hit(body, 1000, 0, {200, 0, 0});
        EXPECT_FALSE(body.component->holdingFire);
        Run(0.6f);
        EXPECT_TRUE(toilet.fireObj->IsActive());
        EXPECT_GT(lid.Position().y, 2.5f);
        ASSERT_TRUE(RunUntil([&] { return toilet.ExplosionObj->IsActive(); }));
        EXPECT_TRUE(body.WhetherDead);
        Run(2.5f); // several waves pass
        // Several waves have passed, yet the count has risen by exactly one.
        EXPECT_EQ(OrdersOf(body).lives, life);
        EXPECT_EQ(UnitManager::AliveUnitsOnTeam(1).size(), 1u);
        // The remains must be gathered up again, or the next death would begin with the parts
        // where the last one threw them.
        EXPECT_THAT(toilet.ragdollObj->Position(), IsNear(body.Position(), 0.01f));
        EXPECT_THAT(lid.LocalPosition(), IsNear(lidPlace, 0.01f));
    }
}

TEST_F(ZuzuzoRozTest, InLoneWolfItsDeathIsFinal) {
    SystemCore::instance->LoneWolfMode = true;
    Unit& body = EnlistKind("Light");
    EnlistKind("Light", {5, 0, 0});
    EnlistKind("Light", {10, 0, 0});
    OrdersOf(body).respawnAt = base;
    Hit(body, 1000, 0);
    Run(9);
    EXPECT_TRUE(body.WhetherDead);
    // Three were enlisted; the dead one has left the list for good.
    EXPECT_EQ(UnitManager::instance->units.size(), 2u);
}

TEST_F(ZuzuzoRozTest, AFlyerClimbsStaysUpAttacksComesDownWhenKilledAndFliesAgain) {
    Unit& flyer = *Templates::Get("ZuzuzoRoz/Flyer").Instantiate().Get<Unit>();
    Unit& soldier = Enlist("Soldier/0", {0, 0, 90});
    // Enough health to live through a minute and a half of attacks.
    soldier.HP = 1e6f;
    base->Team = 0;
    base->Self().SetPosition(soldier.Position());
    flyer.GenerateAt({});
    Assort_ZuzuzoRoz::Form({flyer.brains.As<BotBrains>()}, 0);
    // The climb is left out of the measurements, as its start on the ground would spoil the lowest
    // height.
    Run(15);
    float lowest = INFINITY, farthest = 0;
    int secondsFiring = 0;
    for (int second = 0; second < 90; ++second) {
        soldier.AttractHatred(); // as if he were shooting
        Run(1);
        // Adds one if the last shot fell within the second just run, so this counts seconds with
        // firing and not shots.
        secondsFiring += Time::Now() - flyer.usingWeapon->lastFired < 1;
        lowest = std::min(lowest, flyer.Position().y);
        farthest = std::max(farthest, Length(Flat(flyer.Position() - soldier.Position())));
    }
    EXPECT_GT(lowest, 10);
    EXPECT_LT(farthest, 200);
    EXPECT_GT(secondsFiring, 10);
    EXPECT_EQ(flyer.GetAimsType(), Unit::AimsType::Air);

    Hit(flyer, 1000, 0);
    base->Team = kNeutral;
    EXPECT_TRUE(RunUntil([&] { return flyer.Position().y < 2; }, 8));
    Run(2);
    // The same unit is used again, so whatever its death changed must be undone for it to climb a
    // second time.
    flyer.GenerateAt({});
    Run(16);
    EXPECT_GT(flyer.Position().y, 30) << "in its next life";
}

} // namespace
} // namespace Drevolt
