// A simpler use of the first network than the coordinator's: one banner and three interstitials. It acts only in a
// scene that holds an `AdBehaviour`.
#pragma once

#include "engine/scene/component.h"
#include "services/ads/ad_networks.h"

namespace Drevolt {

class LegacyAdManager : public Component {
public:
    /// Made on first use, and kept across scenes.
    static LegacyAdManager& Instance();

    static void RequestBanner();
    static bool isBannerRequested() { return Instance()._isBannerRequested; }
    static void ShowBanner();
    static void HideBanner();
    static void DestroyBanner() { Instance()._bannerView.reset(); }

    static void RequestInterstitial0() { Instance()._interstitial_0 = LoadInterstitial(); }
    static void RequestInterstitial1() { Instance()._interstitial_1 = LoadInterstitial(); }
    static void RequestInterstitial2() { Instance()._interstitial_2 = LoadInterstitial(); }
    static void RequestInterstitials();
    /// Reloads at once if the preference "AdsType" names the first network.
    static void showInterstitial();
    static void ShowInterstitialAndReload();
    static void ShowInterstitialOnly();
    /// Slot 0 alone, and only when it is loaded.
    static void DestroyInterstitial();

    static std::string Md5Sum(std::string_view text);

    // For a network that tells of these; neither of ours does.
    static void HandleInterstitialClosing();
    static void HandleInterstitialLeftApplication();

private:
    static AdRequest createAdRequest() { return {}; }
    static std::unique_ptr<Ad> LoadInterstitial();

    static inline Ref<LegacyAdManager> instance;
    std::unique_ptr<Ad> _bannerView, _interstitial_0, _interstitial_1, _interstitial_2;
    bool _isBannerRequested = false;
};

enum class AdSystems { none, LegacyAdManager, LegacyAdManagerInterstitialOnly, LegacyAdManagerBannerOnly };

/// Requests the legacy manager's ads when its scene comes in.
class AdBehaviour : public Component {
public:
    explicit AdBehaviour(AdSystems system = AdSystems::none) : adSystem(system) {}

    AdSystems adSystem;

private:
    void OnCreate() override;
};

} // namespace Drevolt
