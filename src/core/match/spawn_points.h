// Where soldiers enter the battle: plain spawn areas, and the capture points that change hands.
#pragma once

#include "core/process.h"
#include "engine/render/renderer.h"

namespace Drevolt {

class Unit;

inline constexpr int kNeutral = -1; ///< the team of what nobody owns

class GeneratePoint : public Component {
public:
    int Team = kNeutral;
    int TeamCapacity = 5; ///< the largest squad formed here
    Refs<GeneratePoint> nearGeneratePoints;
    Ref<Object> GeneratePointParent; ///< its children are the spawn spots

    virtual Vec3 GetSpawnPosition() const;
    virtual bool IsSafe() const { return false; }
    /// A squad sent here goes somewhere within this many metres.
    virtual float GotoRadius() const { return 5; }
    virtual bool IsFrontLine() const;

    Vec3 RandomPosition() const;
    Vec3 RandomSpawnPointPosition() const;

protected:
    void OnCreate() override;
};

/// A capture point.
class Battalion : public GeneratePoint {
public:
    enum class PointKey { A, B, C, D, E, F, G, H, I };
    static std::string NameOf(PointKey key) { return {char('A' + int(key))}; }

    Ref<Object> ParentNodeOfGeneratePoint; ///< its children are the spawn spots while the point is contested
    float TakeOverRadius = 10;             ///< m
    bool canTakeOver = true;
    Ref<Object> BoneOfFlag;
    Ref<Object> meshRenderOfFlag;
    PointKey pointKey = PointKey::A;
    Refs<Renderer> quads; ///< strips whose texture slides with `control`

    float control = 1; ///< how firmly the owner holds it, 0..1
    int pendingOwner = 0;
    bool isContested = false;

    Vec3 GetSpawnPosition() const override;
    bool IsSafe() const override { return unsafeAction.TrueEnd(); }
    float GotoRadius() const override { return 0.9f * TakeOverRadius; }
    Vec3 GetSafeSpawnPosition() const;
    void SetOwner(int team);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void UpdateOwner();
    void ShiftControl(int blueCount, int redCount);
    void ShowToPlayer(bool playerInRadius);
    void ClearContestedSpawnpointSafeFlags();
    void UpdateContestedSpawnpointSafeFlags(const Unit& attacker);

    std::vector<Vec3> contestedSpawnpointFlatDirection;
    std::vector<bool> contestedSpawnpointIsSafe;
    Ref<Renderer> flagRenderer;
    Process unsafeAction{10};
    bool playerWasInRadius = false;
};

} // namespace Drevolt
