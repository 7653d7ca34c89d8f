/*
 * Covers the language tables and the labels bound to them, then two developer tools that the
 * program can start in place of the game. The language tests spawn the controller first and bind
 * labels afterwards, since a label takes its text from the controller's tables. The tool tests
 * boot with a tool's name, operate it and read its files, messages or labels.
 */
#include "services/localization.h"

#include "app/game.h"
#include "engine/data/assets.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "services/developer_tools.h"
#include "support/battle_test.h"

namespace Drevolt {
namespace {

class LocalizationTest : public WorldTest {
protected:
    // The label has a text of its own before it is bound, so a test can tell whether the key
    // replaced it. The step lets the binding take effect.
    Localization& Bind(std::string key) {
        Object& object = Object::Create("Label");
        object.Add<RectTransform>();
        object.Add<Label>().SetText("authored");
        auto& binder = object.Add<Localization>();
        binder.Key = std::move(key);
        Step();
        return binder;
    }
};

TEST_F(LocalizationTest, TheFirstRunDecidesTheLanguageForGood) {
    // The first pass stores Chinese as the choice; the second restarts under a Russian system and
    // must still get Chinese.
    for (const char* system : {"zh_TW", "ru"}) {
        config.systemLanguage = system;
        Restart();
        Spawn<GameLanguageController>();
        EXPECT_EQ(Bind("Loading").text->Text(), "加载中...");
    }
    // There is no table for this language, so the label falls back to English.
    Preferences::SetString("LanguageType", "Portuguese");
    EXPECT_EQ(Bind("Loading").text->Text(), "Loading...");
}

TEST_F(LocalizationTest, ALabelKeepsItsTextForAnEmptyOrUnknownKey) {
    Spawn<GameLanguageController>();
    Localization& binder = Bind("");
    binder.SetText("Nonsense");
    EXPECT_EQ(TakeErrors(), 1);
    EXPECT_EQ(binder.text->Text(), "authored");
    binder.SetText("Loading");
    EXPECT_EQ(binder.text->Text(), "Loading");
    // Unlike the empty key at binding, which leaves the label alone, an empty text set explicitly
    // clears it.
    binder.SetText("");
    EXPECT_EQ(binder.text->Text(), "");
}

TEST_F(LocalizationTest, TablesJoinBrokenLinesAndAllHaveTheSameKeys) {
    // The line break is a raw one inside the string, and the two halves are joined without a
    // space.
    EXPECT_EQ(GameLanguageController::GetJsonData("{\"a\": \"one\ntwo\"}", "test").at("a"), "onetwo");
    EXPECT_THROW(GameLanguageController::GetJsonData("[1]", "test"), AssetError);
    const auto& controller = Spawn<GameLanguageController>();
    for (const char* language : {"Chinese", "Japanese", "Russian", "Vietnamese"})
        for (const auto& [key, text] : controller.LanguageEN)
            EXPECT_NE(controller.TableOf(language).at(key), text);
}

TEST_F(WorldTest, TheBackupToolSavesWholeWeaponsRestoresSixFieldsAndSkipsMissingAndDamagedFiles) {
    BootGame({.tool = "backup"});
    Driver driver;
    driver.Execute("until visible Save");
    EXPECT_FALSE(SystemCore::instance);
    BackupRestoreAssistant& assistant = *FindFirst<BackupRestoreAssistant>();
    // File names are appended directly, so the folder must end in a slash.
    const std::string folder = assistant.SerializationDataPath = dataFolder.Path().string() + "/";
    Weapon& weapon = *assistant.Data.back();
    // A copy, taken before the values are spoiled below.
    const Weapon::Configuration authored = weapon.parameters;
    driver.Execute("tap Save");
    const std::string saved = ReadFile(folder + "backup" + weapon.Self().name + ".json").value_or("");
    for (const char* field : {"\"reloading\"", "\"slot\"", "\"user\"", "\"bulletAsset\"", "\"sparksPos\"", "\"AIPos\""})
        EXPECT_THAT(saved, testing::HasSubstr(field)) << "the whole weapon is saved";

    // The first weapon has no file and the second a damaged one, so the weapon under test, the
    // last, has to be neither of them. One error is expected in all.
    std::filesystem::remove(folder + "backup" + assistant.Data[0]->Self().name + ".json");
    ASSERT_EQ(WriteFileWhole(folder + "backup" + assistant.Data[1]->Self().name + ".json", "{\"ammo\": 7}"), "");
    weapon.parameters.Magazine = 999;
    // Saved but not among the restored fields, so it must still be 77 afterwards.
    weapon.runXrotation = 77;
    testing::internal::CaptureStderr();
    driver.Execute("tap Restore");
    driver.Execute("tap Locate");
    driver.Wait(0.1f);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::AllOf(testing::HasSubstr("路径/文件不存在！"), testing::HasSubstr("IP:127.0.0.1")));
    EXPECT_EQ(TakeErrors(), 1);
    EXPECT_EQ(weapon.parameters.Magazine, authored.Magazine);
    EXPECT_EQ(weapon.parameters.sparksPos, authored.sparksPos.Get());
    EXPECT_EQ(weapon.runXrotation, 77);
    EXPECT_NE(assistant.Data[1]->ammo, 7);
}

TEST_F(WorldTest, TheMathToolShowsItsTwoFigures) {
    BootGame({.tool = "math"});
    Step(2);
    const MathTest& test = *FindFirst<MathTest>();
    // The comparison is exact, so the label must show enough digits to read back as the same
    // number.
    EXPECT_EQ(std::stod(test.newLabel->Text()), test.newMath);
    EXPECT_EQ(std::stod(test.oldLabel->Text()), test.oldMath);
}

} // namespace
} // namespace Drevolt
