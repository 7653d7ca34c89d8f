// Weapons that, while the player aims them, give way to a view through their scope.
#pragma once

#include "combat/weapons/weapon.h"

namespace Drevolt {

class ScopedWeapon : public Weapon {
public:
    Ref<Object> scope;
    Process blackoutAction{0.3f}; ///< the scope appears halfway through
    bool showingScope = false;

    void FindRenderers(bool thirdPerson) override;
    void SetAiming(bool aimed) override;
    void load() override;

protected:
    void OnFrame() override;

private:
    virtual void ShowPart(Renderer& part, bool shown) = 0;
    void ShowScope(bool shown);
};

class sniper : public ScopedWeapon {
    void ShowPart(Renderer& part, bool shown) override { part.Self().SetActive(shown); }
};

class NearGun : public ScopedWeapon {
    void ShowPart(Renderer& part, bool shown) override { part.SetEnabled(shown); }
};

} // namespace Drevolt
