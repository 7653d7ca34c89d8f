/*
 * Simulates the free end of each bone as a damped spring and turns the bone to point at it. Each
 * late frame first takes back the bend of the frame before, then swings the chain from the base
 * out, and finally blends between plain and bent pose. The links remember both rotations, so that
 * the bend can be undone and does not build up.
 */
#include "engine/animation/spring_bone.h"

namespace Drevolt {
namespace {

constexpr float kLongestStep = 1.0f / 120; // s; a stiff spring blows up on longer ones

} // namespace

// Starts at rest, with the ends where the plain pose has them. If a bone is missing, the chain
// gets no links and stays as it is.
void SpringBone::OnEnable() {
    links_.clear();
    if (std::ranges::any_of(bones, std::logical_not()))
        return;
    for (std::size_t i = 0; i < bones.size(); ++i)
        links_.push_back({PlainEnd(i), {}, bones[i]->LocalRotation(), bones[i]->LocalRotation()});
}

void SpringBone::OnLateFrame() {
    if (std::ranges::any_of(bones, std::logical_not()))
        return;
    Straighten();
    // The order matters: bending a bone carries the later ones along, so base and plain end are
    // measured after the earlier bones have moved.
    for (std::size_t i = 0; i < links_.size(); ++i) {
        Object& bone = *bones[i];
        Link& link = links_[i];
        const Vec3 base = bone.Position(), plainEnd = PlainEnd(i);
        Swing(link, base, plainEnd);
        link.plain = bone.LocalRotation();
        bone.SetRotation(RotationBetween(plainEnd - base, link.end - base) * bone.Rotation());
    }
    // Weighted only now: the swing itself is the same at any weight.
    for (std::size_t i = 0; i < links_.size(); ++i) {
        bones[i]->SetLocalRotation(Slerp(links_[i].plain, bones[i]->LocalRotation(), blendWeight));
        // Read back from the bone, because Straighten compares for exact equality.
        links_[i].written = bones[i]->LocalRotation();
    }
}

void SpringBone::OnDisable() { Straighten(); }

Vec3 SpringBone::PlainEnd(std::size_t index) const {
    return index + 1 < bones.size() ? bones[index + 1]->Position() : bones[index]->PointToWorld(tip);
}

void SpringBone::Straighten() {
    for (std::size_t i = 0; i < links_.size(); ++i)
        if (bones[i] && bones[i]->LocalRotation() == links_[i].written) // otherwise an animator has posed it anew
            bones[i]->SetLocalRotation(links_[i].plain);
}

void SpringBone::Swing(Link& link, Vec3 base, Vec3 plainEnd) const {
    const float length = Distance(base, plainEnd);
    const float rate = 2 * kPi * frequency;
    const Vec3 restEnd = plainEnd + force * length;
    // A frame of 0.02 s takes 3 steps of about 0.0067 s. With no time passed there are no steps,
    // and the end stays put.
    const int steps = int(std::ceil(Time::Delta() / kLongestStep));
    for (int i = 0; i < steps; ++i) {
        const float step = Time::Delta() / float(steps);
        // The velocity is updated before the position that uses it, which keeps the spring
        // steadier than the other way round.
        link.velocity += (rate * rate * (restEnd - link.end) - 2 * damping * rate * link.velocity) * step;
        const Vec3 along = Normalized(link.end + link.velocity * step - base);
        link.end = base + along * length;
        // The bone cannot stretch, so speed along it is dropped; otherwise it would build up
        // unseen.
        link.velocity = ProjectOnPlane(link.velocity, along);
    }
}

} // namespace Drevolt
