// An ad of the game's own networks, on the screen.
#pragma once

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "services/ads/ad_networks.h"

namespace Drevolt {

class AdView : public Component {
public:
    static constexpr float kRewardTime = 5; ///< s that a rewarded ad must be watched

    std::string unit;
    AdFormat format = AdFormat::Interstitial;
    BannerLayout layout;
    int serial = 0; ///< how many ads were shown before it, which picks what it advertises
    /// `watched`: a rewarded ad's countdown had run out.
    std::function<void(bool watched)> closed;

    // A rewarded ad's; the skip button gives way to the claim button.
    Ref<Label> countdown;
    Ref<Image> progress;
    Ref<Object> skipButton, claimButton;

    void Close();

private:
    void OnFrame() override;

    float watchedFor_ = 0; ///< s
};

} // namespace Drevolt
