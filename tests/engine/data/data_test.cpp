/*
 * Checks that a failed read names the file and the path to the field, and that a record laid over
 * a base is merged with it field by field.
 */
#include "engine/data/assets.h"
#include "support/world_test.h"

namespace Drevolt {
namespace {

TEST(DataFiles, AFaultNamesTheFileAndTheField) {
    const Data data = Data::Parse(R"({"guns": [{"speed": "fast", "at": [1, 2]}]})", "guns.json");
    const Data gun = data["guns"][0];
    // Or has a fallback, yet a value of the wrong type still throws. The 100000 open brackets must
    // end in an error about nesting and not in a stack overflow.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { gun["speed"].Or(1.0f); }, "guns.json: guns[0].speed: expected a number"},
        {[&] { gun["range"].Int(); }, "guns.json: guns[0].range: missing"},
        {[&] { gun["at"].As<Vec3>(); }, "guns.json: guns[0].at: expected a list of 3"},
        {[] { Data::Parse("{", "cut.json"); }, "cut.json: "},
        {[] { Data::Parse(std::string(100000, '['), "deep.json"); }, "deep.json: nested"},
        {[] { Assets::Json("absent.json"); }, "assets/absent.json: cannot be read"},
    };
    for (const auto& [read, message] : cases)
        EXPECT_THAT(read, testing::ThrowsMessage<AssetError>(testing::StartsWith(message)));
}

TEST(DataFiles, ARecordIsLayeredOverItsBase) {
    const Data base = Data::Parse(R"({"a": 1, "b": {"c": 2, "d": 3}, "e": 5})", "base");
    // Nested objects merge too: b takes c = 4 from the row and keeps d = 3 from the base. A null
    // in the row hides the base's 5.
    const Data layered = Data::Parse(R"({"b": {"c": 4}, "e": null})", "row").Over(base);
    EXPECT_EQ(layered["a"].Int(), 1);
    EXPECT_EQ(layered["b"]["c"].Int(), 4);
    EXPECT_EQ(layered["b"]["d"].Int(), 3);
    EXPECT_FALSE(layered["e"]);
}

} // namespace
} // namespace Drevolt
