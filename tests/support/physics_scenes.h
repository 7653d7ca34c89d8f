// Small pieces of world for the physics and navigation tests and benchmarks.
#pragma once

#include <functional>

#include "engine/physics/physics.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/wheel.h"

namespace Drevolt::Sample {

// The object has no collider yet; callers add the shape they need.
inline Object& Place(Vec3 position, int layer = 0) {
    Object& object = Object::Create("Sample");
    object.SetPosition(position);
    object.SetLayer(layer);
    return object;
}

inline Collider& Block(Vec3 center, Vec3 size, int layer = 0) { return Place(center, layer).Add<BoxCollider>(size); }

/// Its top is at height 0.
inline Collider& Floor(float size = 2000) { return Block({0, -0.5f, 0}, {size, 1, size}); }

/// A square of 2 m cells round the origin.
inline Collider& Terrain(float size, const std::function<float(float x, float z)>& heightAt) {
    // One more point than cells: a size of 100 gives 51 points for 50 cells. The size should be an
    // even number of metres, as the division is cut to a whole number.
    const int points = int(size / 2) + 1;
    auto grid = std::make_shared<HeightGrid>(HeightGrid{points, points, 2});
    // Heights are stored row by row, with x running fastest. The function gets positions round the
    // origin, from -50 to 50 for a size of 100, and the object is moved by the same half size to
    // match.
    for (int z = 0; z < points; ++z)
        for (int x = 0; x < points; ++x)
            grid->heights.push_back(heightAt(float(x) * 2 - size / 2, float(z) * 2 - size / 2));
    return Place({-size / 2, 0, -size / 2}).Add<TerrainCollider>(grid);
}

// Heights stay between -2 and 2 m, and repeat about every 107 m along x and 82 m along z.
inline float Hills(float x, float z) { return 2 * std::sin(x / 17) * std::cos(z / 13); }

/// A cube of 1 m round the origin.
inline std::shared_ptr<const CollisionMesh> CubeMesh() {
    Mesh mesh;
    // The bits of the number are the coordinates x, y and z: corner 5 is 101 in binary, so it lies
    // at (0.5, -0.5, 0.5).
    for (int corner = 0; corner < 8; ++corner)
        mesh.positions.push_back(Vec3(corner & 1, corner >> 1 & 1, corner >> 2) - 0.5f);
    // The corners go round each face so that the cross product of a to b and a to c points
    // outwards. Reordering them can turn a face inside out.
    for (auto [a, b, c, d] : {std::array<std::uint32_t, 4>{0, 2, 3, 1},
                              {4, 5, 7, 6},
                              {0, 1, 5, 4},
                              {2, 6, 7, 3},
                              {0, 4, 6, 2},
                              {1, 3, 7, 5}})
        mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
    return CollisionMesh::Build(mesh);
}

// The position is the centre, so a crate of 1 m rests on Floor at a height of 0.5.
inline RigidBody& Crate(Vec3 position, Vec3 size = Vec3{1}, float mass = 10, int layer = 0) {
    return Block(position, size, layer).Self().Add<RigidBody>(mass);
}

inline constexpr int kRagdollLayer = 10;

/// Stands with its feet at the root, facing the root's forward.
inline RagdollParts Humanoid(Object& root) {
    // Neighbouring parts may overlap without pushing each other apart. The setting holds for the
    // layer, so two of these figures pass through each other as well.
    Physics::SetLayersCollide(kRagdollLayer, kRagdollLayer, false);
    Object& hips = root.AddChild("Hips", {0, 0.95f, 0});
    Object& spine = hips.AddChild("Spine", {0, 0.12f, 0});
    // A limb is two bones long. For a leg, 0.95 - 0.04 - 2 × 0.42 leaves its end 0.07 m above the
    // root.
    const auto limb = [](Object& trunk, Vec3 start, float boneLength) {
        Object& upper = trunk.AddChild("Upper", start);
        Object& lower = upper.AddChild("Lower", kDown * boneLength);
        return RagdollBones::Limb{upper, lower, lower.AddChild("End", kDown * boneLength)};
    };
    return BuildRagdoll({hips, spine, spine.AddChild("Head", {0, 0.48f, 0}), limb(spine, {-0.23f, 0.38f, 0}, 0.28f),
                         limb(spine, {0.23f, 0.38f, 0}, 0.28f), limb(hips, {-0.1f, -0.04f, 0}, 0.42f),
                         limb(hips, {0.1f, -0.04f, 0}, 0.42f)},
                        {.layer = kRagdollLayer}, root.Forward());
}

struct Chassis {
    Ref<RigidBody> body;
    Refs<VehicleWheel> left, right; ///< from the front

    void Drive(float leftTorque, float rightTorque) const {
        // Relies on both sides having equally many wheels, as OnWheels makes them.
        for (std::size_t axle = 0; axle < left.size(); ++axle) {
            left[axle]->motorTorque = leftTorque;
            right[axle]->motorTorque = rightTorque;
        }
    }
    // Only the front axle steers.
    void Steer(float degrees) const { left[0]->steerAngle = right[0]->steerAngle = degrees; }
};

/// The origin is on the ground.
inline Chassis OnWheels(Vec3 position, float mass, Vec3 hull, int axles, WheelTuning tuning, float lowering) {
    Object& root = Place(position);
    root.Add<BoxCollider>(hull, kUp * (tuning.radius + hull.y / 2));
    Chassis chassis{root.Add<RigidBody>(mass)};
    // Measured from the centre that the body has with its hull, so the collider must be added
    // first.
    chassis.body->SetCenterOfMass(chassis.body->CenterOfMass() - kUp * lowering);
    for (int axle = 0; axle < axles; ++axle) {
        // Spreads the axles evenly over 70% of the hull, front first: four on a 6 m hull stand at
        // 2.1, 0.7, -0.7 and -2.1. The divisor requires at least two axles.
        const float z = hull.z * 0.7f * (0.5f - float(axle) / float(axles - 1)), x = hull.x * 0.45f;
        chassis.left.push_back(root.AddChild("Wheel", {-x, tuning.radius, z}).Add<VehicleWheel>(tuning));
        chassis.right.push_back(root.AddChild("Wheel", {x, tuning.radius, z}).Add<VehicleWheel>(tuning));
    }
    return chassis;
}

inline Chassis Car(Vec3 position = {}) {
    Chassis car = OnWheels(position, 1200, {1.9f, 1.2f, 4}, 2, {}, 0.5f);
    car.body->drag = 0.08f;
    return car;
}

inline Chassis Tank(Vec3 position = {}) {
    return OnWheels(position, 15000, {3.2f, 1.6f, 6}, 4, WheelTuning::Track(), 1);
}

} // namespace Drevolt::Sample
