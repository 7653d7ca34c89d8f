/*
 * Carries out group orders for bots: an order sets `mode` and is passed on to the members in
 * `parts`, while `head` supplies the team and position from which goals are chosen. `Form` creates
 * a squad and enlists its members, which has to come before any order because `head` is set there.
 * To attack, a point is picked, kept in `generatePoint` and handed to the virtual `Goto`, so an
 * `Assort` leaves its cover first. Boarding begins in `getOn` and is finished by `UpdateCarMode`,
 * which may split the squad through `hiveOff`.
 */
#include "ai/squad.h"

#include "ai/ai_brains.h"
#include "combat/vehicles/vehicle.h"
#include "core/match/unit_manager.h"
#include "engine/math/random.h"

namespace Drevolt {
namespace {

constexpr float kScatter = 3;        ///< m around a goal
constexpr float kTogether = 7;       ///< m from the middle of an organised squad
constexpr float kRegroupTime = 0.5f; ///< s before a split-off squad takes orders

// The cast is unchecked, so each member of an `Assort` has to be an `AIBrains`.
AIBrains& Infantry(BotBrains* member) { return static_cast<AIBrains&>(*member); }

} // namespace

// `members` must not be empty, since the first of them becomes head. `shared_from_this` needs a
// `shared_ptr` that already owns the squad, which is why `Form` calls this after `make_shared` and
// no constructor does it.
void Squad::Enlist(Refs<BotBrains> members, float timeUntilReady, int serial) {
    count = serial;
    parts = std::move(members);
    head = parts.front();
    preparation = Time::Now() + timeUntilReady;
    for (BotBrains* member : parts)
        member->SetTeam(shared_from_this());
}

// Gives back one seat claim for each leaver, seated or not. If the head leaves, the
// longest-standing member takes over; when the last member goes, `head` keeps pointing at it.
void Squad::Remove(BotBrains& a) {
    std::erase(parts, &a);
    if (TeamCar)
        TeamCar->DropSeatClaim();
    if (!parts.empty() && head == &a)
        head = parts.front();
}

void Squad::BeHead(BotBrains& member) { head = member; }

std::shared_ptr<Squad> Squad::hiveOff(const Refs<BotBrains>& leavingMembers) {
    const auto alive = shared_from_this(); // the leavers may be all that hold it
    for (BotBrains* member : leavingMembers)
        Remove(*member);
    // The leavers must be out of the old squad by now, because forming the new one gives them a
    // new team. Their claims went with them, so those who ride claim again below: if three leave
    // and two of them are seated, `TeamCar` loses three claims and the ridden vehicles gain two.
    std::shared_ptr<Squad> split = FormAlike(leavingMembers, kRegroupTime);
    for (const BotBrains* member : leavingMembers)
        if (Vehicle* vehicle = member->unit->RiddenVehicle())
            split->InClaimSeat(*vehicle);
    return split;
}

void Squad::Goto(Vec3 point) {
    withOperational = true;
    mode = Mode::Moving;
    for (BotBrains* member : parts) {
        // Each member gets a spot of its own up to 3 m from the goal, so that they don't all crowd
        // onto one place. The leader's gesture shows the goal itself.
        member->Move(point + Flat(Random::InUnitSphere()) * kScatter);
        if (member->brigadeLeader)
            member->GesturesMoveOrder(point);
    }
}

// Null clears the remembered point but leaves `mode` and any movement under way alone. The offset
// here adds to the one in `Goto`: with a radius of 10 m, a member may be sent up to 13 m from the
// point. Repeating the command draws new offsets.
void Squad::AttackGeneratePoint(GeneratePoint* spawnPoint) {
    generatePoint = spawnPoint;
    if (spawnPoint)
        Goto(spawnPoint->Position() + Flat(Random::InUnitSphere()) * spawnPoint->GotoRadius());
}

void Squad::AttackInstructions() {
    const int team = head->unit->team;
    // A nearest point that isn't the squad's own, neutral ones included, is taken before any
    // other. Null goes the same way and clears the goal.
    GeneratePoint* nearest = RecentGenerationPoints();
    if (!nearest || nearest->Team != team)
        return AttackGeneratePoint(nearest);
    // A neighbour in enemy hands goes in twice and a neutral one once. With one of each, the
    // enemy's is drawn two times in three. If the team holds all the neighbours, the goal is an
    // enemy point from anywhere on the map.
    std::vector<GeneratePoint*> draw;
    for (GeneratePoint* neighbour : nearest->nearGeneratePoints)
        if (neighbour->Team != team)
            draw.insert(draw.end(), neighbour->Team == kNeutral ? 1 : 2, neighbour);
    AttackGeneratePoint(draw.empty() ? UnitManager::RandomEnemyCreatePoint(team) : Random::Pick(draw));
}

void Squad::FullSearch(Vec3 direction) {
    withOperational = true;
    // A squad that is already dug in keeps its cover, even if the new fire comes from another
    // direction. Digging in again takes another order in between.
    if (std::exchange(mode, Mode::DigIn) == Mode::DigIn)
        return;
    for (BotBrains* member : parts) {
        TakeCover(*member, direction);
        if (member->brigadeLeader)
            member->GesturesHalt();
    }
}

void Squad::InClaimSeat(Vehicle& vehicle) {
    TeamCar = vehicle;
    vehicle.ClaimSeat();
}

void Squad::UpdateOrganizeMark() {
    Vec3 middle;
    for (const BotBrains* member : parts)
        middle += member->Position() / float(parts.size());
    const auto isNear = [&](const BotBrains* member) { return Distance(member->Position(), middle) < kTogether; };
    // At least two members must be near the middle, so a squad of one never counts as organised.
    // Two members 20 m apart are each 10 m from the middle, and don't count either.
    organize = std::ranges::count_if(parts, isNear) > 1;
}

void Squad::UpdateCarMode() {
    if (mode != Mode::EnterVehicle)
        return;
    // Boarding goes on while somebody is on foot and the vehicle still has room. It ends when all
    // are seated, or when the vehicle is full or gone; those still on foot then become a squad of
    // their own. If two of five are left standing by a full vehicle, three stay here.
    Refs<BotBrains> onFoot = parts;
    std::erase_if(onFoot, [](const BotBrains* member) { return member->unit->IsGetOn(); });
    if (!onFoot.empty() && TeamCar && !TeamCar->IsFull())
        return;
    mode = Mode::Stationary;
    if (!onFoot.empty())
        hiveOff(onFoot);
}

GeneratePoint* Squad::RecentGenerationPoints() const {
    return UnitManager::ClosestCreatePoint(head->unit->GetPosition());
}

bool Squad::NeedMove2GeneratePoint(const GeneratePoint& spawnPoint) const {
    return spawnPoint.Team != head->unit->team || !spawnPoint.IsSafe();
}

bool Squad::noVacancies() const {
    // Also true of a squad with no members.
    return std::ranges::all_of(parts, [](const BotBrains* member) { return member->unit->IsGetOn(); });
}

bool Squad::isArmourCarShoot() const {
    return std::ranges::any_of(parts, [](const BotBrains* member) { return member->Shooting(); });
}

Unit* Squad::GetAim() const {
    for (const BotBrains* member : parts)
        if (member->aim)
            return member->aim;
    return nullptr;
}

// The comparison is strict: even with no waiting time, the squad is ready only once the clock has
// moved on.
bool Squad::Done() const { return Time::Now() > preparation; }

std::shared_ptr<Assort> Assort::Form(Refs<BotBrains> members, float timeUntilReady) {
    auto squad = std::make_shared<Assort>();
    // `Assort` and `Assort_ZuzuzoRoz` each count from 1, so a serial number is unique only within
    // its own class.
    squad->Enlist(std::move(members), timeUntilReady, nCount++);
    return squad;
}

void Assort::Goto(Vec3 point) {
    // Has to come first: `Squad::Goto` changes `mode`, after which `forgoAllTactical` would no
    // longer see that the squad was dug in.
    forgoAllTactical();
    Squad::Goto(point);
}

void Assort::TakeCover(BotBrains& member, Vec3 direction) { Infantry(&member).tryTacticalDir(direction); }

void Assort::forgoAllTactical() {
    if (mode == Mode::DigIn)
        for (BotBrains* member : parts)
            Infantry(member).forgoTactical();
}

void Assort::getOn(Vehicle& vehicle) {
    withOperational = true;
    forgoAllTactical();
    // A second order during boarding is dropped, even for another vehicle; otherwise each member
    // would claim a seat twice. Cover is given up above, while `mode` can still say `DigIn`.
    if (std::exchange(mode, Mode::EnterVehicle) == Mode::EnterVehicle)
        return;
    TeamCar = vehicle;
    vehicle.ownerTeam = head->unit->team;
    for (BotBrains* member : parts) {
        Infantry(member).MoveToCar(vehicle);
        vehicle.ClaimSeat();
        if (member->brigadeLeader)
            member->GesturesMoveOrder(vehicle.Position());
    }
}

void Assort::getOff() {
    for (BotBrains* member : parts)
        Infantry(member).GoOffCar();
    mode = Mode::Stationary;
}

bool Assort::TeammatesNeedBullets() const {
    return std::ranges::any_of(parts, [](const BotBrains* member) { return member->unit->needHelp; });
}

bool Assort::TeammatesNeedTherapy() const {
    return std::ranges::any_of(parts, [](const BotBrains* member) { return member->unit->HP < AIBrains::kWounded; });
}

std::shared_ptr<Assort_ZuzuzoRoz> Assort_ZuzuzoRoz::Form(Refs<BotBrains> members, float timeUntilReady) {
    auto squad = std::make_shared<Assort_ZuzuzoRoz>();
    squad->Enlist(std::move(members), timeUntilReady, nCount++);
    return squad;
}

} // namespace Drevolt
