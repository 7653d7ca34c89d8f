/*
 * Checks the procedural soldier rig on a bare model, without a unit or a battle. The tests feed
 * the animator the values a body would report, let time run, and measure where feet and hands end
 * up in the world. A last test limits the triangles of the skins.
 */
#include "content/soldiers/soldier_rig.h"

#include "content/soldiers/wardrobe.h"
#include "engine/scene/template.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

class SoldierRigTest : public WorldTest {
protected:
    static Object& SpawnModel() {
        // The skeleton comes first, because the rig is added to a body that already has its bones.
        const Template model("Soldier", [](Object& root) {
            Wardrobe::AddSkeleton(root);
            SoldierRig::AddTo(root);
        });
        return model.Instantiate();
    }

    // Tells only the animator. The model stays where it is unless the test moves it.
    static void Move(Object& model, Vec3 velocity) {
        Animator& animator = *model.Get<Animator>();
        animator.SetBool("moving", true);
        // Sideways movement changes sign when walking backwards: a velocity of x = 1, z = -2 is
        // reported as -1 and -2.
        animator.SetFloat("movement x", velocity.x * Sign(velocity.z)); // as the body reports it
        animator.SetFloat("movement y", velocity.z);
    }
};

TEST_F(SoldierRigTest, AFootOnTheGroundDoesNotSlide) {
    for (const float pace : {1.0f, 2.0f, 3.2f, 4.2f, 5.5f}) {
        for (const float degrees : {0, 30, -45, 85, 135, -150, 180}) {
            Object& model = SpawnModel();
            const Vec3 velocity = FromEuler(0, degrees, 0) * kForward * pace;
            Move(model, velocity);
            Run(0.3f);
            const Object& foot = *model.FindDeep("LeftFoot");
            const auto planted = [&] { return foot.Position().y < 0.092f; };
            float slid = 0, travelled = 0;
            for (int frame = 0; frame < 60; ++frame) {
                const Vec3 before = foot.Position();
                const bool wasPlanted = planted();
                // The test carries the body along, so a planted foot has to move back under it at
                // the same speed to stay in place.
                model.SetPosition(model.Position() + velocity * Time::kPhysicsStep);
                Step();
                // Counts a frame only if the foot was down at both ends of it, which leaves out
                // lifting and landing.
                if (wasPlanted && planted()) {
                    slid += Distance(before, foot.Position());
                    travelled += pace * Time::kPhysicsStep;
                }
            }
            // The comparison is strict, so a foot that never touches the ground fails too: 0 is
            // not less than 0.
            EXPECT_LT(slid, 0.25f * travelled) << pace << " m/s at " << degrees;
            model.Destroy();
        }
    }
}

TEST_F(SoldierRigTest, TheLeftHandHoldsEachWeaponWhereItsGripIsAndLetsGoToSignal) {
    Object& model = SpawnModel();
    Move(model, kForward * 3.2f);
    const Object& leftHand = *model.FindDeep("LeftHand");
    // One grip lies well forward on the weapon, the other almost in the right hand.
    for (const Vec3 grip : {Vec3{0, 0.04f, 0.29f}, {-0.01f, -0.01f, 0.01f}}) {
        Object& weapon = model.FindDeep("RightHand")->AddChild("Weapon");
        const Object& marker = weapon.AddChild("LeftGrip", grip);
        Run(1.5f);
        EXPECT_THAT(leftHand.Position(), IsNear(marker.Position(), 0.05f));
        model.Get<Animator>()->SetTrigger("halt");
        Run(0.5f);
        // A hand above the head has left the grip, which stays with the right hand.
        EXPECT_GT(leftHand.Position().y, model.FindDeep("Head")->Position().y);
        // Put away, so that the next weapon is the one being held.
        weapon.SetActive(false);
    }
}

TEST_F(SoldierRigTest, EverySkinKeepsToItsTriangles) {
    Object& model = SpawnModel();
    // Three indices make a triangle, so head and body together may have at most 2100 indices.
    const auto triangles = [](const Object& part) { return part.Get<Renderer>()->mesh->indices.size() / 3; };
    for (int skin = 0; skin < Wardrobe::SkinCount(); ++skin)
        EXPECT_LE(triangles(Wardrobe::AddHead(model, 0, skin)) + triangles(Wardrobe::AddBody(model, 0, skin)), 700u)
            << skin;
}

} // namespace
} // namespace Drevolt
