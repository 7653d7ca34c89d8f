/*
 * Gives the fixtures a running game, either booted whole or set in a flat arena built in code.
 * BattleTest's constructor installs the game and registers the arena; StartBattle then keeps the
 * test's furnishing and loads the scene, which runs it once the arena stands. Both fixtures pass
 * their scripts to the driver through the same helper, one command at a time.
 */
#include "support/battle_test.h"

#include "ai/ai_brains.h"
#include "ai/tactical_point_generater.h"
#include "app/game.h"
#include "core/flow/scene_flow.h"
#include "core/progress.h"
#include "engine/render/light.h"
#include "engine/render/models/model_builder.h"
#include "menus/loadout/loadout_sets.h"

namespace Drevolt {
namespace {

constexpr float kArenaSize = 200;

Data RunScript(Driver& driver, std::string_view script) {
    Answer answer;
    while (!script.empty()) {
        const std::string_view line = script.substr(0, script.find(';'));
        answer = driver.Execute(line);
        // Drops the command and its semicolon. The last command may have none, and the minimum
        // keeps the cut within the text: of "tap A" 5 characters go, not 6.
        script.remove_prefix(std::min(line.size() + 1, script.size()));
    }
    return Data::Parse(answer.Json(), "answer");
}

void BuildArena() {
    const TimesOfDay times =
        AddBattleObjects({.name = "Arena", .halfSize = kArenaSize / 2, .landSeeds = {{0, 0, -40}}});
    times.day.AddChild("Sun", {}, FromEuler(45, 30, 0)).Add<Light>(Light::Kind::Sun).intensity = 1.3f;
    // The box is 2 m thick and centred 1 m down, which puts its top at height 0.
    Object& ground = Object::Create("Ground");
    const Vec3 size{kArenaSize, 2, kArenaSize};
    ground.Add<BoxCollider>(size, kDown);
    ModelBuilder().Add(Shapes::Box(size), {.at = kDown, .color = Color::Hex(0x8FA37A)}).Build().AddTo(ground);
    Battalion& south = AddCapturePoint({.key = Battalion::PointKey::A, .position = {0, 0, -40}, .team = 0});
    Battalion& middle = AddCapturePoint({.key = Battalion::PointKey::B});
    Battalion& north = AddCapturePoint({.key = Battalion::PointKey::C, .position = {0, 0, 40}, .team = 1});
    // The points form a chain: A and C are each linked to B but not to each other.
    south.nearGeneratePoints = north.nearGeneratePoints = {middle};
    middle.nearGeneratePoints = {south, north};
}

} // namespace

void PlayTest::Boot(bool ads) {
    // The old driver goes before the game it works on is restarted.
    driver.reset();
    Restart();
    BootGame({.ads = ads});
    driver = std::make_unique<Driver>();
}

Data PlayTest::Play(std::string_view script) { return RunScript(*driver, script); }
Data BattleTest::Play(std::string_view script) { return RunScript(*driver, script); }

BattleTest::BattleTest() {
    InstallGame({.ads = false});
    SceneTestAssistant::InstantiateManagers();
    Registry().QuorumA = Registry().QuorumB = 0;
    LoadoutSets::PrepareForMenu();
    Progress::RefillEmptyGear();
    // The furnishing is looked up when the scene loads, not here, so StartBattle has to store it
    // first.
    Scenes::Add("Arena", [this] {
        BuildArena();
        if (furnish_)
            furnish_();
    });
    driver = std::make_unique<Driver>();
}

void BattleTest::StartBattle(std::function<void()> furnish, bool navigation) {
    furnish_ = std::move(furnish);
    Scenes::Load("Arena");
    driver->Step();
    if (navigation) {
        // Only the analysis runs silenced; what is logged afterwards counts again.
        Log::SetEnabled(false);
        FindFirst<TacticalPointGenerater>()->AnalysisAndAutomaticSetup();
        Log::SetEnabled(true);
    }
    driver->Step();
    if (navigation)
        TacticalPointManager::instance->BattleBegins();
}

Unit& BattleTest::SpawnBot(std::string_view recipe, Vec3 position, bool thinking) {
    Unit& unit = *Templates::Get(recipe).Instantiate().Get<Unit>();
    auto& brains = *unit.brains.As<BotBrains>();
    // The kind of brains decides the side: AIBrains gives team 0, any other BotBrains team 1.
    const bool ours = unit.brains.As<AIBrains>();
    unit.SetTeam(ours ? 0 : 1);
    unit.TimeOfDeath = Time::Now();
    Step();
    brains.SetStarting();
    unit.GenerateAt(position);
    // A bot that does not think has its routines stopped and joins no squad. A thinking one forms
    // a squad of its own, of the kind that its side uses.
    if (!thinking)
        brains.StopRoutines();
    else if (ours)
        Assort::Form({brains}, 0);
    else
        Assort_ZuzuzoRoz::Form({brains}, 0);
    return unit;
}

} // namespace Drevolt
