// The menu's promotion: a picture or a GIF with a link, chosen from the remote configuration. It is also what fetches
// that document and hands its ad settings to the `AdCoordinator`, without which it does nothing.
#pragma once

#include "engine/animation/animator.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "services/promotion/gif_player.h"
#include "services/promotion/picture_cache.h"

namespace Drevolt {

class Data;
struct RemoteDocument;

class ClickWebtoButtonNew : public Component {
public:
    Ref<Button> buttonCloseWeb;
    Ref<Image> buttonWebImage; ///< its object has the button too, and in the first scene an animator
    Ref<Object> gifWindow;     ///< its first child has the player
    Ref<Label> NoticeText;     ///< optional
    int GamePanelCount = 0;    ///< 1 always shows the document's last entry

    std::string linkValue;
    int AnimationStatus = 0;
    std::string desPath; ///< the cache file of the latest GIF; its address once it exists

    // The document, in remote_configuration.cpp.
    void DelayGetControl();
    void DecodeUriData(const std::string& url) { StartRoutine(GetUriData(url)); }
    void ShowAdLoop();
    void ShowAdPicFromJson();
    static void setAdsTimerInterval();

    void LoadPicJob(const std::string& value);
    /// Like `LoadPicJob`, but cached beside the GIFs, and nothing changes until the picture has come.
    void ASyncLoadImage(const std::string& picUrl);
    void OnGetTitleSuccess_gif(const std::string& msg);
    void OnGetTitleSuccess_link(const std::string& msg) { linkValue = msg; }
    void OnChangeBtnAnim();

    void OpenLinkUrl() const;
    static void openAPPinMarket(const std::string& appid);
    void CloseButton();

private:
    using Picture = LoadImageMgr::Picture;

    static constexpr float kStartDelay = 1, kChangePeriod = 30; ///< s

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Routine GetUriData(std::string url);
    Routine ReadAndShow(std::shared_ptr<const std::string> text);
    void ShowDocument(const RemoteDocument& document);
    void ShowItem(const Data& item);
    void ShowNotice(const Data& name);

    void LoadImage(Image& image, const std::string& url);
    static Routine LoadTeture(std::string url, std::function<void(Picture)> cb);
    static Sprite GetSprite(Picture tex) { return tex; }
    Routine LoadCacheImage(std::string file, std::string picUrl);
    Routine DownLoadNewPicture(std::string url);
    Routine ShowDownload(std::string url, HttpRequest::Source source, Picture& shown);
    void OfferPicture();

    void PlayFromWeb(const std::string& url);
    void getGifString(const std::string& strurl, HttpRequest::Source source);
    Routine downloadRoutine(std::string url);
    void OnGifLoaded();
    void OnGifLoadError();
    void SetGifTappable(bool tappable);

    std::string CacheFile(const std::string& url) const { return path + std::to_string(AddressHash(url)); }

    Ref<Button> button;
    Ref<Animator> buttonAnim;
    Ref<GifPlayer> gifPlayer;
    std::string path;        ///< the cache folder, with its last slash
    std::string gifAddress_; ///< of the latest GIF, on the web
};

} // namespace Drevolt
