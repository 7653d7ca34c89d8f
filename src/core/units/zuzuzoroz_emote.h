// Keeps a ZuzuzoRoz's head busy: an endless random run of faces and head moves.
#pragma once

#include <array>

#include "engine/animation/animator.h"

namespace Drevolt {

class ZuzuzoRozEmote : public Component {
public:
    static constexpr int kFaces = 10;
    static constexpr int kHeadMoves = 16;
    /// The states of the head's layer: at rest, turning about x, y and z, looking up left, down left, up right and
    /// down right, tilting left and right, and stretching its neck.
    static constexpr std::array<const char*, kHeadMoves> headAnimeStr{
        "idle",   "绕X轴旋转", "绕Y轴旋转", "绕Z轴旋转", "朝左上",   "朝左下",   "朝右上",   "朝右下",
        "左歪头", "右歪头",    "脖子伸长",  "脖子伸长",  "脖子伸长", "脖子伸长", "脖子伸长", "脖子伸长"};
    /// The same with the neck stretched forward.
    static constexpr std::array<const char*, kHeadMoves> headNeckStretchAnimeStr{
        "脖子向前伸长Idle", "绕X轴旋转脖子伸长", "绕Y轴旋转脖子伸长", "绕Z轴旋转脖子伸长",
        "朝左上脖子伸长",   "朝左下脖子伸长",    "朝右上脖子伸长",    "朝右下脖子伸长",
        "左歪头脖子伸长",   "右歪头脖子伸长",    "脖子向前伸长Idle",  "脖子向前伸长Idle",
        "脖子向前伸长Idle", "脖子向前伸长Idle",  "脖子向前伸长Idle",  "脖子向前伸长Idle"};

    bool neckStretch = false;
    bool _holeUp = false; ///< it has given up
    bool beHurt = false;  ///< it is reeling from a hit

    void SetHoldUp();
    void CancelHoldUp();
    void SetNeckStretch();
    void CancelNeckStretch();

    void PlayIdle() { MoveHead(headAnimeStr[0]); }
    void PlayAxisXRotation() { MoveHead(headAnimeStr[1]); }
    void PlayAxisYRotation() { MoveHead(headAnimeStr[2]); }
    void PlayAxisZRotation() { MoveHead(headAnimeStr[3]); }
    void PlayUpleft() { MoveHead(headAnimeStr[4]); }
    void PlayDownleft() { MoveHead(headAnimeStr[5]); }
    void PlayUpRight() { MoveHead(headAnimeStr[6]); }
    void PlayDownRight() { MoveHead(headAnimeStr[7]); }
    void PlayWryneckLeft() { MoveHead(headAnimeStr[8]); }
    void PlayWryneckRight() { MoveHead(headAnimeStr[9]); }

private:
    static constexpr int kSteps = 256;

    void OnCreate() override { _zuzuzoRozAnimator = Get<Animator>(); }
    void OnStart() override;
    void OnFrame() override;
    void MoveHead(const char* state);

    Ref<Animator> _zuzuzoRozAnimator;
    std::array<std::uint8_t, kSteps> emoteSequence{}, headSequence{};
    int _index = 0;
    float _emoteTimer = 0; ///< s until the next step
};

} // namespace Drevolt
