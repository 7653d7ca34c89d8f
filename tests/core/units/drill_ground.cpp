/*
 * Sets up a flat field with the services, scoreboard and rifle that a unit expects, and puts bots
 * on it that obey the test. Enlist builds a bot from its usual template but swaps its brains for a
 * Puppet, which is both a real brains class and an Orders. The unit keeps asking its brains what
 * to do, and the puppet answers from the fields of Orders, which a test may change between steps.
 * The constructor has to run in its order, because later pieces look up the services made before
 * them.
 */
#include "drill_ground.h"

#include "combat/projectiles/bullet.h"
#include "content/weapons/weapons.h"
#include "core/flow/system_core.h"
#include "core/world/day_night.h"
#include "menus/level_manager.h"
#include "player/player_input.h"

namespace Drevolt {
namespace {

// Inherits publicly from both sides, which lets OrdersOf cast from the unit's brains across to
// Orders.
template <class Brains> class Puppet : public Brains, public Orders {
    // Qualified, so that a member of the same name in the brains cannot be meant.
    Vec3 Across() override { return Orders::aim; }
    Vec3 Speed() override { return velocity; }
    bool Attack() override { return fire; }
    bool Squat() override { return crouch; }
    GeneratePoint* SetStarting() override { return respawnAt; }
    void Generation(Vec3) override { ++lives; }
    void FreeFallOver() override {}
    // Looks up the entry that AddRifle puts into the catalogue, and hands it out for both slots.
    WeaponCatalogues::MultiPack GetPreSet() override {
        const auto rifle = WeaponCatalogues::EntryNamed("Rifle");
        return {.primary = rifle, .secondary = rifle};
    }
};

template <class Brains> Brains& TakeOver(Unit& unit) {
    // The old brains are only switched off and stay on the body, so the pointer that Enlist holds
    // to them remains valid.
    unit.brains->SetEnabled(false);
    Brains& puppet = unit.Self().Add<Puppet<Brains>>();
    // Disabled so that the inherited behaviour does not run by itself. The unit can still call the
    // overrides directly.
    puppet.SetEnabled(false);
    puppet.unit = unit;
    unit.brains = puppet;
    return puppet;
}

/// Ragdolls run only near the player.
class Onlooker : public PlayerInput {
    // Takes the place of the player's input for code that looks it up through instance, while the
    // empty overrides keep the real input work from running.
    void OnCreate() override { instance = this; }
    void OnStart() override {}
    void OnFrame() override {}
    void OnLateFrame() override {}
    void OnPhysicsStep() override {}
};

/// Keeps the score, on widgets that nobody sees.
void BuildScoreboard(Object& root) {
    auto& board = root.Add<SettlementInterface>();
    board.SetEnabled(false);
    Object& widget = root.AddChild("Widget");
    widget.Add<RectTransform>();
    Image& image = widget.Add<Image>();
    // All the fields share one image, as the labels below share one label: the scoring code needs
    // something to write to, and nobody reads it.
    for (Ref<Image>* field :
         {&board.blueBar, &board.DeathRaceblueBar, &board.redBar, &board.DeathRaceredBar, &board.intercept,
          &board.victoryScreen, &board.DeathRacevictoryScreen, &board.LoneWolfvictoryScreen})
        *field = image;
    Label& label = widget.Add<Label>();
    for (Ref<Label>* field :
         {&board.blueScoreText, &board.DVblueScoreText, &board.DeathRaceBlueScore, &board.redScoreText,
          &board.DVredScoreText, &board.DeathRaceRedScore, &board.LoneWolfAliveCount})
        *field = label;
}

void AddRifle(int clip, int spare, float damage) {
    // Captures by value, since the template is built from long after this function and its
    // parameters are gone.
    const Template round("Round", [=](Object& root) {
        root.Add<bullet>().parameter = {.explosiveness = 20, .firepower = damage, .impactPower = 5};
    });
    Templates::Add("Weapon/Rifle", [=](Object& root) {
        Weapon& rifle = root.Add<Weapon>();
        rifle.parameters = {.succession = true,
                            .Magazine = clip,
                            .SpareMagazines = spare,
                            .FillingTime = 1,
                            .CoolingTime = 0.1f,
                            .leadTime = 0.3f,
                            .sparksPos = root.AddChild("Muzzle", {0, 0.08f, 0.6f}),
                            .bulletAsset = round};
    });
    WeaponCatalogues::instance->data.push_back(std::make_shared<WeaponCatalogues::WeaponIndex>(
        WeaponCatalogues::WeaponIndex{.name = "Rifle", .AssetPathName = "Rifle"}));
}

} // namespace

DrillGroundTest::DrillGroundTest() {
    Layers::SetUpCollisions();
    RegisterWeapons();
    RegisterSoldiers();
    const Template services("Services", [](Object& root) {
        root.Add<SystemCore>();
        root.Add<NameGenerator>();
        root.Add<LevelManager>().playerLevel.resize(30);
        root.Add<WeaponCatalogues>();
        UnitManager& registry = root.Add<UnitManager>();
        // No waves of its own, so that the units on the field are those a test enlists.
        registry.QuorumA = registry.QuorumB = 0;
        registry.Waiting2CreateTime = 0.25f;
    });
    services.Instantiate();
    Template("Scoreboard", BuildScoreboard).Instantiate();
    AddRifle(kClip, kSpare, kShotDamage);

    ground = Object::Create("Ground");
    // Two units high and centred one below the origin, so its upper face lies at height 0.
    ground->Add<BoxCollider>(Vec3{900, 2, 900}, kDown);
    Spawn<SeaLevel>({0, -50, 0});
    base = Spawn<GeneratePoint>({20, 0, 0});
    camera = Spawn<Camera>({0, 2, -30});
    Spawn<Onlooker>().fpsCamera = camera;
    UnitManager::instance->BattleBegins();
}

Unit& DrillGroundTest::Enlist(const std::string& bot, Vec3 position) {
    // Wraps the bot's own template, so the brains are swapped while the body is still being built.
    // Capturing by reference is enough here, as the template is used up before the function
    // returns.
    const Template puppet(bot, [&](Object& root) {
        Templates::Get(bot).BuildInto(root);
        Unit& unit = *root.Get<Unit>();
        // Soldiers have AIBrains and need the right hand carried over to the puppet. Any other bot
        // is taken to have the ZuzuzoRoz brains.
        if (const auto* soldier = unit.brains.As<AIBrains>())
            TakeOver<AIBrains>(unit).RightHand = soldier->RightHand;
        else
            TakeOver<AIBrains_ZuzuzoRoz>(unit);
    });
    Unit& unit = *puppet.Instantiate().Get<Unit>();
    World::Current().Step(Time::kPhysicsStep);
    unit.GenerateAt(position);
    return unit;
}

} // namespace Drevolt
