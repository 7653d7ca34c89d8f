/*
 * Builds the menu's widgets on one root object and ties the start button to the registry and the
 * core, which must both exist by the time it is clicked.
 */
#include "content/scenes/scenes.h"
#include "content/ui/kit.h"
#include "core/flow/system_core.h"
#include "core/match/unit_manager.h"
#include "menus/loadout/loadout_sets.h"
#include "menus/main_menu.h"

namespace Drevolt {
using namespace Ui;

void BuildMenuScene() {
    LoadoutSets::PrepareForMenu();
    Object& root = Object::Create("Menu");
    Image& screen = AddBox(MakeCanvas(root), "Screen", Fill(), Theme::kPanel.WithAlpha(1));
    auto& menu = root.Add<MainMenu>();
    menu.currMapName = "War_Snow_Small";
    Image& status = AddPanel(screen, "Status", At(kBottomMiddle, {0, 80}, {900, 110}));
    menu.OnlineState = AddLabel(status, "Text", Fill(), "", kBody.Aligned(kMiddle));
    status.Self().SetActive(false);
    AddIconButton(screen, "Start", Centered({300, 160}), "play", Look::Primary).clicked.Subscribe(&menu, [&menu] {
        UnitManager& registry = *UnitManager::instance;
        // With QuorumA and QuorumB at 5 each, this leaves 11 null slots. Whatever the list held
        // before is dropped, so it must come before the routine starts.
        registry.AllUnitForRank.assign(registry.QuorumA + registry.QuorumB + 1, nullptr);
        menu.StartRoutine(SystemCore::instance->GetBDOffline());
    });
}

} // namespace Drevolt
