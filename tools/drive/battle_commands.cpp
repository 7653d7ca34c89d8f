// Starting a battle, and asking how it stands.
#include <charconv>

#include <fmt/format.h>

#include "combat/vehicles/vehicle.h"
#include "combat/weapons/weapon.h"
#include "core/flow/system_core.h"
#include "core/match/settlement_interface.h"
#include "core/match/unit_manager.h"
#include "core/progress.h"
#include "drive/battle_watcher.h"
#include "drive/driver.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "menus/loadout/loadout_sets.h"

namespace Drevolt {
namespace {

constexpr int kDefaultBots = 32, kSmallBattle = 10;

Unit* Player() { return UnitManager::instance ? UnitManager::instance->mainPlayer.Get() : nullptr; }
bool IsSettled() { return SettlementInterface::instance && SettlementInterface::instance->isGameOver; }

void SetOptions(Arguments& arguments) {
    SystemCore& core = *SystemCore::instance;
    const std::string mode = arguments.Word();
    core.DeathRaceMode = mode == "deathrace";
    core.LoneWolfMode = mode == "lonewolf";
    core.CustomBattles = mode == "custom";
    if (mode != "capture" && !core.DeathRaceMode && !core.LoneWolfMode && !core.CustomBattles)
        throw CommandError(fmt::format("unknown mode \"{}\"", mode));
    const int bots =
        arguments.HasMore() && Arguments(arguments).Word() != "night" ? int(arguments.Number()) : kDefaultBots;
    if (bots < 0)
        throw CommandError("the number of bots is negative");
    core.darkMode = arguments.Rest() == "night";
    core.ClosingScore = SystemCore::kDefaultLead;

    UnitManager& registry = *UnitManager::instance;
    registry.QuorumB = bots / 2;
    registry.QuorumA = bots - registry.QuorumB;
    registry.AllUnitForRank.assign(core.DeathRaceMode || core.LoneWolfMode ? kSmallBattle : bots + 1, nullptr);
    LoadoutSets::PrepareForMenu();
    Progress::RefillEmptyGear();
}

Answer StartBattle(Driver& driver, Arguments& arguments) {
    const std::string map = arguments.Word();
    if (!SystemCore::isGameScene(Scenes::IndexOf(map)))
        throw CommandError(fmt::format("unknown map \"{}\"", map));
    // A map on its way in is sent back as well: the menu would otherwise never come.
    if (SystemCore::instance && (SystemCore::instance->playing || Scenes::Active().name == kLoadingScene))
        SystemCore::instance->TravelTo(kMenuScene);
    driver.Execute(fmt::format("until scene {}", kMenuScene));
    driver.Step(); // the menu sets itself up
    SetOptions(arguments);
    SystemCore::instance->TravelTo(map);
    return driver.Execute("until scene " + map);
}

Answer DescribePlayer(const Unit& player) {
    const Weapon* weapon = player.usingWeapon;
    Answer answer;
    answer.Add("alive", !player.WhetherDead).Add("hp", player.HP).Add("position", player.GetPosition());
    if (weapon)
        answer.Add("weapon", weapon->Self().name).Add("ammo", weapon->ammo);
    else
        answer.Add("weapon", nullptr).Add("ammo", 0);
    return player.auditorium ? answer.Add("seat", player.auditorium->Self().Path()) : answer.Add("seat", nullptr);
}

std::string HashOfUnits() {
    std::string state;
    for (const Unit* unit : UnitManager::instance->units) {
        const Vec3 at = unit->GetPosition();
        state += fmt::format("{} {} {} {} {} {} {};", at.x, at.y, at.z, unit->HP, unit->pacify, unit->Score,
                             unit->WhetherDead);
    }
    return Md5(state);
}

Answer DescribeState() {
    Answer answer;
    answer.Add("scene", Scenes::Active().name).Add("settled", IsSettled());
    const SettlementInterface* board = SettlementInterface::instance;
    if (!board)
        return answer.Add("time", Time::Now());
    const auto& alive = UnitManager::instance->aliveUnits;
    answer.Add("time", SystemCore::instance->lapse())
        .Add("score", std::vector{board->Team0Point, board->Team1Point})
        .Add("alive", std::vector{alive[0].size(), alive[1].size()})
        .Add("hash", HashOfUnits());
    if (IsSettled())
        answer.Add("winner", board->win->IsActiveSelf() ? 0 : 1);
    else
        answer.Add("winner", nullptr);
    return Player() ? answer.Add("player", DescribePlayer(*Player())) : answer;
}

/// Where every living soldier is and how he moves, so that a camera can be put beside one.
Answer DescribeUnits() {
    std::vector<Answer> units;
    for (const Unit* unit : UnitManager::instance->units) {
        if (unit->WhetherDead)
            continue;
        units.push_back(Answer()
                            .Add("team", unit->team)
                            .Add("bot", unit->isAI)
                            .Add("position", unit->GetPosition())
                            .Add("velocity", unit->GetVelocity())
                            .Add("seated", unit->IsGetOn())
                            .Add("down", unit->stumble));
    }
    return Answer().Add("units", units);
}

/// The text's own form decides the type: a whole number, a number with a point, or text.
void WritePreference(const std::string& key, const std::string& text) {
    const auto parses = [&](auto& number) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        return error == std::errc() && end == text.data() + text.size();
    };
    if (int whole = 0; parses(whole))
        Preferences::SetInt(key, whole);
    else if (float number = 0; parses(number))
        Preferences::SetFloat(key, number);
    else
        Preferences::SetString(key, text);
}

Answer ReadPreference(const std::string& key) {
    if (!Preferences::Has(key))
        return Answer().Add("value", nullptr);
    // A key of another type reads as the fallback, whichever that is.
    if (Preferences::GetInt(key, 0) == Preferences::GetInt(key, 1))
        return Answer().Add("value", Preferences::GetInt(key));
    if (Preferences::GetFloat(key, 0) == Preferences::GetFloat(key, 1))
        return Answer().Add("value", Preferences::GetFloat(key));
    return Answer().Add("value", Preferences::GetString(key));
}

void AddWait(Driver& driver, const std::string& name, bool (*condition)(), const char* what) {
    driver.AddCommand(name, [=, &driver](Arguments& arguments) {
        driver.Until(condition, arguments.NumberOr(Driver::kDefaultPatience), what);
        return Answer();
    });
}

void AddReport(Driver& driver) {
    const auto watcher = std::make_shared<std::optional<BattleWatcher>>(std::in_place);
    const auto loaded = std::make_shared<bool>(false);
    Scenes::Loaded().Subscribe(&driver,
                               [=](const SceneInfo& scene) { *loaded = SystemCore::isGameScene(scene.index); });
    driver.stepped.Subscribe(&driver, [=](float milliseconds) {
        if (std::exchange(*loaded, false)) // that frame was the load, not the battle
            watcher->emplace();
        else
            (*watcher)->Watch(milliseconds);
    });
    driver.AddCommand("report", [=](Arguments&) { return (*watcher)->Report(); });
}

} // namespace

void AddBattleCommands(Driver& driver) {
    driver.AddCommand("battle", [&driver](Arguments& arguments) { return StartBattle(driver, arguments); });
    driver.AddCommand("state", [](Arguments&) { return DescribeState(); });
    driver.AddCommand("units", [](Arguments&) { return DescribeUnits(); });
    driver.AddCommand("pref", [](Arguments& arguments) {
        const std::string key = arguments.Word();
        if (arguments.HasMore())
            WritePreference(key, arguments.Rest());
        return ReadPreference(key);
    });
    driver.AddCommand("spawn", [](Arguments& arguments) {
        const Template recipe = Templates::Get(arguments.Word());
        const Vec3 position = arguments.Point();
        Object& object = recipe.Instantiate(position, FromEuler(0, arguments.NumberOr(0), 0));
        // A body is created dead; bring it to life once it has registered.
        if (Unit* unit = object.Get<Unit>())
            unit->Invoke("Spawn", 0, [=] { unit->GenerateAt(position); });
        return Answer();
    });
    AddWait(
        driver, "until alive", [] { return Player() && !Player()->WhetherDead; }, "the player to spawn");
    AddWait(driver, "until settled", IsSettled, "the match to end");
    AddReport(driver);
}

} // namespace Drevolt
