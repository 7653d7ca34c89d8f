/*
 * Shows a promotion as a still picture or a GIF, keeps both in a disk cache, and opens the link.
 * Pictures come through `LoadImageMgr`; GIFs go to the `GifPlayer`, whose `ready` and `loadError`
 * signals finish the work. The paths share `gifWindow` and the buttons' `interactable` flags,
 * which keep taps off until there is something to show. `OnCreate` must come first, as it sets the
 * cache folder and the button that the others use.
 */
#include "services/promotion/promotion_button.h"

#include "engine/data/log.h"
#include "engine/math/random.h"
#include "engine/platform/device.h"
#include "engine/scene/jobs.h"
#include "engine/scene/scenes.h"

namespace Drevolt {
namespace {

using Source = HttpRequest::Source;

constexpr int kAnimationStates = 3;

std::string FileAddress(const std::string& file) { return "file:///" + file; }

} // namespace

void ClickWebtoButtonNew::OnCreate() {
    path = CacheFolder("/ImageCache/");
    gifWindow->SetActive(false);
    button = buttonWebImage->Get<Button>();
    // In other scenes `buttonAnim` stays empty, which `OnChangeBtnAnim` allows for.
    if (Scenes::Active().index == 0)
        buttonAnim = buttonWebImage->Get<Animator>();
    button->interactable = buttonCloseWeb->interactable = false;
    InvokeRepeating("OnChangeBtnAnim", 0, kChangePeriod, [this] { OnChangeBtnAnim(); });
}

void ClickWebtoButtonNew::OnEnable() {
    gifPlayer = gifWindow->Child(0).Get<GifPlayer>();
    gifPlayer->autoPlay = true;
    // Subscribed before `Init`, so that no outcome is missed, and undone in `OnDisable`, so that
    // enabling again does not subscribe twice.
    gifPlayer->ready.Subscribe(this, [this] { OnGifLoaded(); });
    gifPlayer->loadError.Subscribe(this, [this] { OnGifLoadError(); });
    gifPlayer->Init();
    Invoke("DelayGetControl", kStartDelay, [this] { DelayGetControl(); });
}

void ClickWebtoButtonNew::OnDisable() {
    if (gifPlayer) {
        gifPlayer->ready.Unsubscribe(this);
        gifPlayer->loadError.Unsubscribe(this);
    }
    CancelInvokes();
}

void ClickWebtoButtonNew::OnChangeBtnAnim() {
    if (!button->interactable)
        return;
    AnimationStatus = Random::Index(0, kAnimationStates);
    if (buttonAnim)
        buttonAnim->SetInt("AnimStatus", AnimationStatus);
}

void ClickWebtoButtonNew::LoadPicJob(const std::string& value) {
    // The old picture stays on offer while the new one loads, and remains if that fails.
    if (buttonWebImage->sprite) {
        LoadImage(*buttonWebImage, value);
        OfferPicture();
        return;
    }
    // With no picture yet, an empty button would take taps that nobody sees: it is offered once it shows one.
    gifWindow->SetActive(false);
    StartRoutine(LoadTeture(value, [this](Picture texture) {
        buttonWebImage->sprite = GetSprite(std::move(texture));
        // A GIF may have opened its window during the load. The picture is then kept but not
        // offered, and serves as the fallback if the GIF fails.
        if (!gifWindow->IsActiveSelf())
            OfferPicture();
    }));
}

void ClickWebtoButtonNew::OfferPicture() {
    // Must precede `OnChangeBtnAnim`, which does nothing while the button is off.
    button->interactable = buttonCloseWeb->interactable = true;
    OnChangeBtnAnim();
    gifWindow->SetActive(false);
}

void ClickWebtoButtonNew::LoadImage(Image& image, const std::string& url) {
    // Holds a `Ref`, tested on arrival, because the image may be gone by the time the picture
    // comes.
    StartRoutine(LoadTeture(url, [target = Ref<Image>(image)](Picture texture) {
        if (target)
            target->sprite = GetSprite(std::move(texture));
    }));
}

Routine ClickWebtoButtonNew::LoadTeture(std::string url, std::function<void(Picture)> cb) {
    return LoadImageMgr::instance().LoadImage(std::move(url), std::move(cb));
}

void ClickWebtoButtonNew::ASyncLoadImage(const std::string& picUrl) {
    const std::string file = CacheFile(picUrl);
    StartRoutine(IsCached(file) ? LoadCacheImage(file, picUrl) : DownLoadNewPicture(picUrl));
}

Routine ClickWebtoButtonNew::LoadCacheImage(std::string file, std::string picUrl) {
    Picture picture;
    co_await ShowDownload(FileAddress(file), Source::WebOrCache, picture);
    // Still null when the cached file did not decode. The download then writes a new file in its
    // place.
    if (!picture)
        co_await DownLoadNewPicture(picUrl);
}

Routine ClickWebtoButtonNew::DownLoadNewPicture(std::string url) {
    Picture picture;
    co_await ShowDownload(url, Source::Web, picture);
    // Runs only inside `WriteCacheFile`, after the null check below, and refers to a local that
    // outlives the awaited write.
    const std::function<std::string()> png = [&picture] { return EncodePng(*picture); };
    if (picture)
        co_await WriteCacheFile(CacheFile(url), png);
}

// `shown` belongs to the calling routine, which must await this one to keep the reference valid.
// It stays null on failure, and what is on screen does not change.
Routine ClickWebtoButtonNew::ShowDownload(std::string url, Source source, Picture& shown) {
    const auto show = [this, &shown](bool loaded, Picture texture) {
        if (!loaded)
            return;
        shown = std::move(texture);
        buttonWebImage->sprite = GetSprite(shown);
        OfferPicture();
    };
    return LoadImageMgr::DownloadImage(std::move(url), show, source);
}

void ClickWebtoButtonNew::OnGetTitleSuccess_gif(const std::string& msg) {
    gifAddress_ = msg;
    // Shares the folder and hash with still pictures; only the ending differs. A hash of 372029373
    // gives "372029373.gif".
    if (const std::string file = CacheFile(msg) + ".gif"; IsCached(file)) {
        desPath = FileAddress(file);
        getGifString(desPath, Source::WebOrCache);
    } else {
        PlayFromWeb(msg);
    }
}

void ClickWebtoButtonNew::PlayFromWeb(const std::string& url) {
    desPath = CacheFile(url) + ".gif";
    // Two requests run side by side: this one fills the cache file, the player's own shows the
    // GIF, so playing does not wait for the disk.
    StartRoutine(downloadRoutine(url));
    getGifString(url, Source::Web);
}

void ClickWebtoButtonNew::getGifString(const std::string& strurl, Source source) {
    gifWindow->SetActive(true);
    button->interactable = false;
    SetGifTappable(false); // until it shows
    // Address and source must both be set before `Init`, whose load reads them.
    gifPlayer->fileName = strurl;
    gifPlayer->source = source;
    gifPlayer->Init();
}

Routine ClickWebtoButtonNew::downloadRoutine(std::string url) {
    const HttpRequest request(url);
    co_await request.Done();

    const std::string& bytes = request.Body();
    bool plays = false;
    // Decoded only as a test, so that a reply that is no GIF, such as an error page, never becomes
    // a cache file.
    Job checking([&] { plays = !DecodeGif(bytes).empty(); });
    co_await checking.Done();
    if (!plays)
        co_return;

    const std::string file = CacheFile(url) + ".gif";
    Log::Info("gif缓存路径:\n" + file);
    const std::function<std::string()> gif = [&bytes] { return bytes; };
    co_await WriteCacheFile(file, gif);
    desPath = FileAddress(file);
}

void ClickWebtoButtonNew::OnGifLoaded() {
    gifPlayer->Play();
    // Taps now go to the GIF's own button, while the picture's stays off.
    SetGifTappable(true);
    buttonCloseWeb->interactable = true;
}

void ClickWebtoButtonNew::OnGifLoadError() {
    Log::Info("Error Loading GIF");
    // `PlayFromWeb` sets the source to `Web`, so a second failure goes past this line and the
    // retry happens once. It needs `gifAddress_` because the player's `fileName` holds the file's
    // address here.
    if (gifPlayer->source == Source::WebOrCache) // a damaged file counts as missing
        return PlayFromWeb(gifAddress_);
    // Nothing is shown, so nothing may take a tap there; a picture from before comes back.
    gifWindow->SetActive(false);
    button->interactable = bool(buttonWebImage->sprite);
}

void ClickWebtoButtonNew::SetGifTappable(bool tappable) {
    if (Button* gif = gifPlayer->Get<Button>())
        gif->interactable = tappable;
}

void ClickWebtoButtonNew::OpenLinkUrl() const {
    // Such a link names a store page. The whole link is passed on, although the parameter is
    // called `appid`.
    if (linkValue.find("//details") != std::string::npos)
        openAPPinMarket(linkValue);
    else
        Device::OpenLink(AddressForBrowser(linkValue));
}

void ClickWebtoButtonNew::openAPPinMarket(const std::string& appid) {
    // Android takes a link as a view intent, which its store answers. Other systems have no store to ask.
    if (Device::Current().isAndroid)
        Device::OpenLink(appid);
}

void ClickWebtoButtonNew::CloseButton() {
    buttonCloseWeb->Self().SetActive(false);
    buttonWebImage->Self().SetActive(false);
    gifWindow->SetActive(false);
}

} // namespace Drevolt
