#include "content/soldiers/soldier_rig.h"

#include "content/soldiers/gaits.h"
#include "engine/animation/animation_graph.h"
#include "engine/animation/reach.h"
#include "engine/math/random.h"

namespace Drevolt {
namespace {

constexpr Vec3 kChest{0, 0.19f, 0};           ///< from the spine: where the hands' goals are measured from
constexpr Vec3 kElbowPoints{0.7f, -1, -0.5f}; ///< of the right arm, in the spine's space
constexpr Vec3 kForeEnd{0, 0, 0.25f};         ///< from the right hand
constexpr Vec3 kUnderGrip{-0.015f, -0.025f, 0};
constexpr float kLetsGoAt = 0.2f; ///< m from the fore-end
constexpr float kKneeSplay = 0.15f;
constexpr float kHitBoxTolerance = 0.1f; ///< m; more than a stride's bounce
constexpr ParameterId kDead{"dead"};

/// Turns a bone, which runs down its own y, about its length so that its x is the axis of the elbow or the knee.
void SquareTo(Object& bone, Vec3 up, Vec3 hinge) { bone.SetRotation(LookRotation(Cross(hinge, up), up)); }

Object* FindShown(const Object& parent, std::string_view name) {
    for (Object* child : parent.Children())
        if (Object* found = !child->IsActiveSelf() ? nullptr : child->name == name ? child : FindShown(*child, name))
            return found;
    return nullptr;
}

} // namespace

SoldierRig& SoldierRig::AddTo(Object& model) {
    const auto limb = [&](const std::string& side, const char* upper, const char* lower, const char* end) {
        return Limb{model.FindDeep(side + upper), model.FindDeep(side + lower), model.FindDeep(side + end),
                    model.AddChild(side + end + "Goal"), side == "Left" ? -1.0f : 1.0f};
    };
    const std::array arms{limb("Left", "Arm", "Forearm", "Hand"), limb("Right", "Arm", "Forearm", "Hand")};
    const std::array legs{limb("Left", "Thigh", "Shin", "Foot"), limb("Right", "Thigh", "Shin", "Foot")};
    Animator& animator = model.Add<Animator>(SoldierGraph());
    SoldierRig& rig = model.Add<SoldierRig>();
    rig.animator = animator;
    rig.hips_ = model.FindDeep("Hips");
    rig.spine_ = model.FindDeep("Spine");
    rig.head_ = model.FindDeep("Head");
    rig.arms_ = arms;
    rig.legs_ = legs;
    return rig;
}

void SoldierRig::OnCreate() {
    // Before the gaze, which then turns trunk, arms and weapon as one.
    Get<Animator>()->beforeGaze.Subscribe(this, [this] {
        FollowGoals();
        FitHitBox();
    });
}

void SoldierRig::Strike(const std::string& pose) {
    for (const auto& [name, value] : SoldierDesign().clips.at(pose).keys.begin()->second) {
        const auto channel = AnimationGraph::Channel::Named(name);
        Object& bone = *Self().FindDeep(channel.bone);
        if (channel.kind == AnimationGraph::Channel::Kind::Position)
            bone.SetLocalPosition(bone.LocalPosition() + value);
        else
            bone.RotateLocally(value);
    }
    FollowGoals();
}

void SoldierRig::FollowGoals() {
    for (const Limb& leg : legs_) {
        const Vec3 target = leg.goal->Position(), right = hips_->Right();
        const Vec3 knee = Cross(Normalized(target - leg.upper->Position()), right) + right * leg.side * kKneeSplay;
        Bend(leg, target, knee, knee);
    }
    const Vec3 chest = spine_->PointToWorld(kChest);
    for (const Limb& arm : arms_) {
        const Vec3 place = arm.goal->LocalPosition() + (arm.side < 0 ? LeftHandShift() : Vec3());
        const Vec3 elbow = spine_->DirectionToWorld(kElbowPoints * Vec3{arm.side, 1, 1});
        Bend(arm, chest + Self().DirectionToWorld(place) * Self().Scale(), elbow, -elbow);
    }
}

void SoldierRig::Bend(const Limb& limb, Vec3 target, Vec3 jointPoints, Vec3 front) {
    const Vec3 base = limb.upper->Position();
    Reach(*limb.upper, *limb.lower, *limb.end, target, base + jointPoints);
    // A ragdoll's elbows and knees are hinges, and would jerk out of any other twist.
    const Vec3 hinge = Normalized(Cross(front, target - base));
    const Vec3 upper = limb.upper->Up(), lower = limb.lower->Up();
    SquareTo(*limb.upper, upper, hinge);
    SquareTo(*limb.lower, lower, hinge);
    limb.end->SetRotation(limb.goal->Rotation());
}

/// The poses hold a rifle. While the left hand is on its fore-end, it goes to the "LeftGrip" of the real weapon.
Vec3 SoldierRig::LeftHandShift() {
    const Object &left = *arms_[0].goal, &right = *arms_[1].goal, &hand = *arms_[1].end;
    if (!leftGrip_ || !leftGrip_->IsActive() || !leftGrip_->IsInside(hand))
        leftGrip_ = FindShown(hand, "LeftGrip");
    if (!leftGrip_)
        return {};
    const Vec3 held = right.PointToLocal(left.Position());
    const Vec3 grip = hand.PointToLocal(leftGrip_->Position()) + kUnderGrip;
    return right.LocalRotation() * (grip - held) * InverseLerp(kLetsGoAt, kLetsGoAt / 2, Distance(held, kForeEnd));
}

void SoldierRig::FitHitBox() {
    if (!hitBox)
        return;
    const float height = std::max(Self().PointToLocal(head_->Position()).y, 2 * hitBox->Shape().radius);
    if (std::abs(height - hitBox->Shape().height) > kHitBoxTolerance)
        hitBox->Resize(height, kUp * height / 2.0f);
}

void SoldierRig::OnFrame() {
    const bool dead = animator->GetBool(kDead);
    if (!std::exchange(limp_, dead) && dead)
        GoLimp();
}

/// A dead man's animator stands still, and his joints would go on pulling towards the rifle that he held.
void SoldierRig::GoLimp() {
    spine_->SetLocalEuler({Random::Range(0, 12), 0, Random::Range(-10, 10)});
    head_->SetLocalEuler({0, Random::Range(-45, 45), 0});
    for (const Limb& arm : arms_) {
        arm.upper->SetLocalEuler({0, arm.side * 60, arm.side * Random::Range(15, 80)});
        arm.lower->SetLocalEuler({-Random::Range(0, 40), 0, 0});
    }
    for (const Limb& leg : legs_) {
        const float bend = Random::Range(5, 35);
        leg.upper->SetLocalEuler({-bend / 2, leg.side * 20, leg.side * Random::Range(3, 15)});
        leg.lower->SetLocalEuler({bend, 0, 0});
    }
}

} // namespace Drevolt
