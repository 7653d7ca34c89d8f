// The screen on which the dead player picks a loadout set and a spawn point, and deploys. It owns the battle's sets.
#pragma once

#include <array>

#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "menus/loadout/loadout_sets.h"

namespace Drevolt {

class WeaponCustomPanel;

/// The card of one set.
class SetsItem : public Component {
public:
    struct SlotView {
        Ref<Object> group;
        Ref<Image> picture;
        Ref<Label> name;

        void Show(const LoadoutSets::Entry& entry) const;
    };

    Ref<Button> GetButton;
    SlotView Primary, Secondary, Gear1, Gear2, Gear3;
    SlotView LargeGear; ///< in place of the last two
    Ref<Label> SetsName;
    Ref<Object> HighLight;
    int Index = 0;

    void SetSets(const LoadoutSets::Set& set);
    void OnBtnClick();

private:
    void OnStart() override;
};

class PreSetsPanel : public Component {
public:
    static inline Ref<PreSetsPanel> instance;

    std::array<Ref<Button>, LoadoutSets::kBattleSets> WeaponSetsBtn; ///< each has a child "highlight"
    std::array<Ref<SetsItem>, LoadoutSets::kBattleSets> setsItems;
    Ref<Label> SetsName;
    Ref<Button> deployButton;
    Ref<Object> waitNotice; ///< shown from a deploy until the wave that brings him in
    Ref<AudioSource> audioSource;
    Ref<WeaponCustomPanel> customPanel;

    std::array<LoadoutSets::Set, LoadoutSets::kBattleSets> AllPresets;
    int curPresets = 0; ///< the set of the next life
    /// A choice of item that closing the panel applies to the chosen set; "" names no slot.
    std::string ItemEmpty;
    LoadoutSets::Entry presetsItemInfo;

    static bool IsOpen() { return instance && instance->canvas->IsEnabled(); }
    /// Whether it has been opened at all in this battle.
    static bool IsOpenPanel() { return instance && instance->isOpen; }
    static void Open();
    static void Close();
    static bool Multiple(const LoadoutSets::Entry& entry) { return LoadoutSets::IsLargeEntry(entry); }

    /// Chooses a set: its button and its card both lead here.
    void PredefinedSets(int index);
    void SetCurPresets(int index) { PredefinedSets(index); }
    void Confirm();
    void OnDeployClick();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void Init();
    void OpenPanel();
    void ClosePanel();
    LoadoutSets::Set& presets() { return AllPresets.at(curPresets); }

    Ref<Canvas> canvas;
    bool isOpen = false;
    bool FirstClose = true;
};

} // namespace Drevolt
