// The table of player levels. A level is never stored: it follows from the total experience.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/resources.h"
#include "engine/ui/sprite.h"

namespace Drevolt {

struct LevelBadge {
    std::string name; ///< its level is called "LevelName/" and this
    Sprite sprite;
};

class LevelManager : public Component {
public:
    struct PlayerLevel {
        int Level = 1;
        int Exp = 0; ///< the total at which it is reached
        AssetReference<const LevelBadge> LevelIcon;
    };

    static inline Ref<LevelManager> instance;

    std::vector<PlayerLevel> playerLevel; ///< ascending

    int RowOf(int experience) const;
    int PlayerRow() const; ///< of the stored total
    /// Calls `show` at once if the row's badge is loaded, otherwise when it is, and never if it fails. Returns the
    /// load.
    AssetReference<const LevelBadge> LoadBadge(int row, Owner owner, std::function<void(const LevelBadge&)> show) const;

private:
    void OnCreate() override;
};

} // namespace Drevolt
