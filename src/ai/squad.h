// A squad of bots: its members share it, and its head decides for all. It goes when the last member has left.
#pragma once

#include <memory>

#include "engine/scene/object.h"

namespace Drevolt {

class BotBrains;
class GeneratePoint;
class Unit;
class Vehicle;

/// What both sides' squads do.
class Squad : public std::enable_shared_from_this<Squad> {
public:
    enum class Mode { Stationary, Moving, DigIn, MovingThenDigIn, EnterVehicle };

    virtual ~Squad() = default;

    Ref<BotBrains> head;
    Refs<BotBrains> parts;        ///< the members, in the order they joined
    bool withOperational = false; ///< it has had an order
    Mode mode = Mode::Stationary;
    Ref<Vehicle> TeamCar;
    int count = 0;                    ///< its serial number
    Ref<GeneratePoint> generatePoint; ///< the point that it is making for
    float preparation = 0;            ///< game time before which it gets no orders
    bool organize = false;            ///< it is keeping together

    void Remove(BotBrains& a);
    /// Splits members off into a squad of their own.
    std::shared_ptr<Squad> hiveOff(const Refs<BotBrains>& leavingMembers);
    BotBrains* SetHead() const { return head; } ///< only reads
    void BeHead(BotBrains& member);

    virtual void Goto(Vec3 point);
    void AttackGeneratePoint(GeneratePoint* spawnPoint);
    /// Picks the next point to take, and sets off.
    void AttackInstructions();
    void RepeatAttackCommand() { AttackGeneratePoint(generatePoint); }
    /// Digs in against fire from a direction.
    void FullSearch(Vec3 direction);
    void InClaimSeat(Vehicle& vehicle);
    void UpdateOrganizeMark();
    void UpdateCarMode();

    GeneratePoint* RecentGenerationPoints() const; ///< the one nearest to the head
    bool NeedMove2GeneratePoint(const GeneratePoint& spawnPoint) const;
    bool WithGeneratePoint() const { return generatePoint; }
    bool noTeamCarNull() const { return TeamCar; } ///< it has a vehicle
    bool noVacancies() const;                      ///< everyone is seated
    bool isArmourCarShoot() const;                 ///< someone is under fire
    Unit* GetAim() const;                          ///< the first member's target that there is
    bool Done() const;                             ///< ready for orders
    bool isOrganized() const { return organize; }

protected:
    void Enlist(Refs<BotBrains> members, float timeUntilReady, int serial);
    virtual std::shared_ptr<Squad> FormAlike(const Refs<BotBrains>& members, float timeUntilReady) const = 0;
    virtual void TakeCover(BotBrains& /*member*/, Vec3 /*direction*/) {}
};

/// A squad of `AIBrains`, which also takes cover, boards vehicles and looks after its members.
class Assort final : public Squad {
public:
    static std::shared_ptr<Assort> Form(Refs<BotBrains> members, float timeUntilReady);

    void Goto(Vec3 point) override;
    void forgoAllTactical();
    void getOn(Vehicle& vehicle);
    void getOff();
    bool TeammatesNeedBullets() const;
    bool TeammatesNeedTherapy() const;

private:
    std::shared_ptr<Squad> FormAlike(const Refs<BotBrains>& members, float timeUntilReady) const override {
        return Form(members, timeUntilReady);
    }
    void TakeCover(BotBrains& member, Vec3 direction) override;

    static inline int nCount = 1;
};

/// A ZuzuzoRoz fights alone, so this has one member.
class Assort_ZuzuzoRoz final : public Squad {
public:
    static std::shared_ptr<Assort_ZuzuzoRoz> Form(Refs<BotBrains> members, float timeUntilReady);

private:
    std::shared_ptr<Squad> FormAlike(const Refs<BotBrains>& members, float timeUntilReady) const override {
        return Form(members, timeUntilReady);
    }

    static inline int nCount = 1;
};

} // namespace Drevolt
