/*
 * Counts how long a rewarded ad has been watched, updates its countdown and buttons, and on
 * closing reports whether the time was reached.
 */
#include "services/ads/ad_view.h"

#include "engine/platform/device.h"
#include "engine/platform/texts.h"

namespace Drevolt {

void AdView::Close() {
    // Emptied before the call, so a second Close reports nothing.
    if (const auto report = std::exchange(closed, {}))
        report(watchedFor_ >= kRewardTime);
    Self().Destroy();
}

void AdView::OnFrame() {
    if (format != AdFormat::Rewarded || !Device::Current().inForeground)
        return;
    // Capped, so one long hitch cannot pass for watching.
    watchedFor_ += std::min(Time::RealDelta(), Time::kLongestFrame);
    // Rounded up: after 4.2 s it still says 1, and 0 is reached only with the reward.
    const int secondsLeft = int(std::ceil(kRewardTime - watchedFor_));
    const bool earned = secondsLeft <= 0;
    countdown->SetText(earned ? Texts::Get("Ads/Earned")
                              : Texts::Get("Ads/Countdown", {{"seconds", std::to_string(secondsLeft)}}));
    progress->fillAmount = std::min(watchedFor_ / kRewardTime, 1.0f);
    skipButton->SetActive(!earned);
    claimButton->SetActive(earned);
}

} // namespace Drevolt
