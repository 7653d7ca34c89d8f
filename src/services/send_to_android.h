// The codes by which screens tell the host app what the player is doing.
#pragma once

namespace Drevolt {

struct SendToAndroid {
    static const SendToAndroid& Instance() {
        static const SendToAndroid _instance;
        return _instance;
    }
    /// The hook for a host that wants them; none does.
    static void SendToAndroidWithItemInfo(int /*item*/) {}

    int MenuScene = 0, OptionScene = 1, ShopScene = 2, SelectProfileScene = 3, UpgradeScene = 3, SelectLevelScene = 4;
    int GameScene = 5, PauseScene = 6, MissionFailScene = 7, MissionCompleteScene = 8;
    int BattleModeBtn = 9, MissionModeBtn = 10, ParchuteView = 11, PauseBtn = 12, ResumeBtn = 13, BackBtn = 14;
    int RestartBtn = 15, ExitBtn = 23, PauseMoreBtn = 203;
    int Buy1 = 16, Buy2 = 17, Buy3 = 18, Buy4 = 19, Buy5 = 20, Buy6 = 21, Buy7 = 22, Buy8 = 24, Buy9 = 25;
    int Char20 = 30, Char21 = 31, Char22 = 32, Char23 = 33, Char24 = 34;
};

} // namespace Drevolt
