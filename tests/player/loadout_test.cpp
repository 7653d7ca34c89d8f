/*
 * Checks the loadout menu and the rules behind it: stored presets, the editor, trial weapons and
 * large gear. The fixture opens the panel first. Tests then tap through it with Play, or call the
 * LoadoutSets functions directly and compare the panel with what Preferences holds.
 */
#include "engine/platform/preferences.h"
#include "menus/loadout/pre_sets_panel.h"
#include "menus/loadout/weapon_custom_panel.h"
#include "support/player_test.h"

namespace Drevolt {
namespace {

using namespace LoadoutSets;

class LoadoutTest : public PlayerTest {
protected:
    LoadoutTest() { OpenLoadoutPanel(); }

    static PreSetsPanel& Panel() { return *PreSetsPanel::instance; }
    static Entry Named(const std::string& name) { return WeaponCatalogues::EntryNamed(name); }
    static Set WithGear(const std::array<const char*, 3>& names) {
        Set set;
        // The names fill the gear slots in order, so names[0] goes to gear1.
        for (int slot = kGear1; slot < kSlots; ++slot)
            set.Pocket(slot) = Named(names[slot - kGear1]);
        return set;
    }
    // Writes the three pockets as one line, with a dash for an empty one, so that a whole set is
    // compared at once.
    static std::string GearOf(const Set& set) {
        const auto name = [](const Entry& entry) { return entry ? entry->name : "-"; };
        return name(set.gear1) + " " + name(set.gear2) + " " + name(set.gear3);
    }
};

TEST_F(LoadoutTest, FirstRunPresetsAreWholeAndFreeAndWrittenOnce) {
    for (const Set& set : Panel().AllPresets)
        EXPECT_TRUE(set.primary && IsUnlocked(set.primary->name)) << set.SetsName;
    for (int index = 0; index < kMenuSets; ++index)
        EXPECT_TRUE(Load(index).secondary && Load(index).gear1 && Load(index).gear2) << index;
    // The preset keeps its stored name while its label shows the translated one.
    EXPECT_EQ(Panel().AllPresets[kCustomSet].SetsName, "自定义套装");
    EXPECT_EQ(Panel().setsItems[kCustomSet]->SetsName->Text(), "Custom set");

    StoreSlot(0, kPrimary, "SVD");
    // Preparing again must not put the first-run presets back over the player's choice.
    PrepareForMenu();
    EXPECT_EQ(Load(0).primary->name, "SVD");
}

TEST_F(LoadoutTest, ASetWithoutAPrimaryCannotBeDeployed) {
    Panel().AllPresets[2].primary = nullptr;
    for (const std::string choose : {"tap Card2", "tap Set2"}) {
        // Card0 is tapped first, so that the set without a primary is really chosen anew each
        // time.
        Play("tap Card0; " + choose + "; tap Deploy; wait 8");
        EXPECT_FALSE(Panel().deployButton->interactable);
        EXPECT_TRUE(Player().WhetherDead);
    }
}

TEST_F(LoadoutTest, TheEditorEquipsWhatIsUnlockedAndOffersATrialOfTheRest) {
    Play("tap Set5; tap M133; tap SCAR");
    EXPECT_TRUE(Shows("Trial") && Shows("Done"));
    // The locked SCAR is only previewed; the unlocked M133 stays stored.
    EXPECT_EQ(Preferences::GetString("UserSets5Primary"), "M133");
    Panel().customPanel->TrialAdOver("");
    EXPECT_FALSE(Shows("Trial"));

    Play("tap Gear1Tab; tap RPG");
    // The RPG takes two pockets, which leaves no third one to edit.
    EXPECT_FALSE(Shows("Gear3Tab"));
    Play("tap Done");
    Deploy();
    EXPECT_EQ(Gun().Self().name, "SCAR");
    EXPECT_TRUE(Shows("SwitchWeapon2Type1"));
    Play("key 3");
    EXPECT_EQ(Gun().Self().name, "RPG");
}

TEST_F(LoadoutTest, ATrialWeaponServesOneBattle) {
    StoreSlot(1, kPrimary, "SCAR");
    Preferences::SetInt(TrialKey("SCAR"), 1);
    Named("SCAR")->isTrial = true;
    PrepareForMenu();
    Play("tap Pause; tap Restart; until scene Loading; until visible Deploy");
    EXPECT_EQ(Panel().AllPresets[1].primary, Named("SCAR"));
    PrepareForMenu();
    // The fallback "absent" tells an emptied slot from a key that was never written.
    EXPECT_EQ(Preferences::GetString("UserSets1Primary", "absent"), "");
}

TEST_F(LoadoutTest, LargeGearTakesTwoSlots) {
    using Gear = std::array<const char*, 3>;
    // Large gear ends in gear2 with gear3 empty. Put into gear1, it pushes a small item from the
    // others into gear1: C4 stays, EPI and M84 go. A small item replaces only its own slot, and an
    // unknown slot changes nothing.
    for (const auto& [gear, slot, item, result] : {std::tuple{Gear{"EPI", "C4", "M84"}, "gear1", "RPG", "C4 RPG -"},
                                                   {{"EPI", "RPG", "M84"}, "gear1", "SVD", "M84 SVD -"},
                                                   {{"EPI", "C4", "M84"}, "gear3", "RPG", "EPI RPG -"},
                                                   {{"EPI", "C4", "M84"}, "gear3", "FRAG", "EPI C4 FRAG"},
                                                   {{"EPI", "C4", "M84"}, "hat", "RPG", "EPI C4 M84"}}) {
        Set set = WithGear(gear);
        Place(set, slot, Named(item));
        EXPECT_EQ(GearOf(set), result);
    }
    // Large gear in gear1 or gear2 costs a neighbouring pocket: gear3 in the first row, gear1 in
    // the second. Without large gear nothing is cleared.
    for (const auto& [gear, result] : {std::pair{Gear{"RPG", "C4", "M84"}, "RPG C4 -"},
                                       {{"EPI", "RPG", "RPG"}, "- RPG RPG"},
                                       {{"EPI", "C4", "M84"}, "EPI C4 M84"}}) {
        Set set = WithGear(gear);
        MakeRoomForLargeGear(set, 0);
        EXPECT_EQ(GearOf(set), result);
    }
}

} // namespace
} // namespace Drevolt
