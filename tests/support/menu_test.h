// The real game, with its menu open.
#pragma once

#include "engine/platform/preferences.h"
#include "engine/ui/inspect.h"
#include "menus/main_menu.h"
#include "support/battle_test.h"

namespace Drevolt {

class MenuTest : public PlayTest {
protected:
    static MainMenu& Menu() { return *MainMenu::menu; }
    static SystemCore& Core() { return *SystemCore::instance; }
    static int Coins() { return Preferences::GetInt("Coin"); }

    /// Until the menu has loaded and its cover is off.
    void AwaitMenu() { Play("until scene Menu; wait 1.6"); }
    /// As a player who has a name already.
    void OpenMenu() {
        Preferences::SetString("PlayerName", "Tester");
        AwaitMenu();
    }

    static bool IsShown(std::string_view name) { return !FindVisible(name).empty(); }
    /// Of the topmost label that shows under this name or end of a path.
    static std::string TextOf(std::string_view name) {
        for (const Object* object : FindVisible(name))
            if (const Label* label = object->Get<Label>(); label && label->IsEnabled())
                return label->PlainText();
        return "(not shown)";
    }
    /// Replaces a field's text, and ends the edit.
    void Retype(const std::string& field, const std::string& text) {
        Play("tap " + field + "; key End");
        while (!FindVisible(field).at(0)->Get<InputField>()->Text().empty())
            Play("key Backspace");
        Play("type " + text + "; key Return");
    }
};

} // namespace Drevolt
