// The result screens, as the player meets them at the end of a match.
#include <fmt/format.h>

#include "engine/platform/texts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/menu_test.h"

namespace Drevolt {
namespace {

class ResultScreenTest : public MenuTest {
protected:
    /// Ranks every bot above the player, and ends the match.
    void SettleWithThePlayerLast(bool won) {
        float score = 0;
        for (Unit* unit : UnitManager::instance->units)
            unit->Score = unit->isAI ? ++score : 0;
        SettlementInterface::GameOver(won);
        Play("wait 0.2");
    }
    /// Whether a label with this text shows whole: within the screen, within every list it is in, not cut, and with
    /// no row drawn over it.
    static bool ShowsWhole(const std::string& text) {
        const std::vector<InterfaceItem> items = VisibleItems();
        for (auto item = items.begin(); item != items.end(); ++item) {
            if (item->text != text || item->clipped)
                continue;
            bool inView = true;
            for (const Object* above = item->object->Parent(); above; above = above->Parent())
                if (above->Get<ClipRect>())
                    inView = inView && RectOf(*above).ScreenBounds().Intersection(item->rect) == item->rect;
            for (auto over = item + 1; over != items.end(); ++over)
                inView = inView && (over->object->name != "OwnRow" || over->rect.Intersection(item->rect).IsEmpty());
            if (inView)
                return true;
        }
        return false;
    }
};

TEST_F(ResultScreenTest, ThePlayerSeesHisOwnRowWhereverHeRanksInEveryMode) {
    OpenMenu();
    const struct {
        const char* mode;
        int bots;
    } battles[] = {{"capture", 64}, {"custom", 2}, {"custom", 63}, {"deathrace", 9}, {"lonewolf", 9}};
    bool won = false;
    for (const auto& [mode, bots] : battles) {
        SCOPED_TRACE(fmt::format("{} with {} bots", mode, bots));
        won = !won;
        Play(fmt::format("battle city {} {}; idle; until alive", mode, bots));
        const Unit& player = *UnitManager::instance->mainPlayer;
        SettleWithThePlayerLast(won);
        if (std::string_view(mode) == "lonewolf") { // his figures are the whole screen
            EXPECT_TRUE(ShowsWhole(fmt::format("{}", player.Score)));
            continue;
        }
        const std::string own = player.nickName + Texts::Get("Game/You");
        EXPECT_TRUE(ShowsWhole(own));
        // Scrolled to his place, he sees himself there alone.
        Play("drag PlayerTeam/Rows 0 4000; wait 0.2");
        EXPECT_TRUE(ShowsWhole(own));
        EXPECT_FALSE(IsShown("OwnRow"));
        Play("drag PlayerTeam/Rows 0 -4000; wait 0.2");
        EXPECT_TRUE(ShowsWhole(own));
    }
}

TEST_F(ResultScreenTest, HisKeptRowHidesNoOtherRow) {
    OpenMenu();
    Play("battle city capture 64; idle; until alive");
    UnitManager::instance->mainPlayer->Score = 1000;
    SettlementInterface::GameOver(true);
    Play("wait 0.2; drag PlayerTeam/Rows 0 4000; wait 0.2");
    const Unit* last = nullptr;
    for (Unit* unit : UnitManager::instance->AllUnitForRank)
        last = unit && unit->team == 0 ? unit : last;
    EXPECT_TRUE(ShowsWhole(UnitManager::instance->mainPlayer->nickName + Texts::Get("Game/You")));
    EXPECT_TRUE(ShowsWhole(last->nickName)) << "the last of his team, scrolled to";
}

} // namespace
} // namespace Drevolt
