// The coordinator of everything that happens between two battles.
#pragma once

#include "engine/scene/scenes.h"
#include "engine/ui/label.h"

namespace Drevolt {

class MainMenu : public Component {
public:
    static inline Ref<MainMenu> menu;

    Ref<Label> OnlineState; ///< the status line; its parent is the panel around it
    std::string currMapName = "winterland";

    void ShowConnectionFailure(std::string_view message) {
        OnlineState->SetText(message);
        OnlineState->Self().Parent()->SetActive(true);
    }
    /// Takes the result of the online probe.
    void OnlineMode(bool reachable) {
        if (reachable)
            Scenes::Load(currMapName);
    }

private:
    void OnCreate() override { menu = this; }
};

} // namespace Drevolt
