/*
 * Puts the menu's promotion corner before an HTTP server on loopback, so that fetching, parsing,
 * caching and showing run over real sockets and files. The fixture starts the server's thread and
 * writes a settings file with its address; a test puts pages up with Serve, starts the game with
 * Launch, and steps frames with Await until a result appears. The tables of pages and hits are
 * shared by the server's threads and the test, under one mutex. A document meant for the game's
 * own fetch must be served before Launch, while Apply hands one over without the network.
 */
#include <httplib.h>

#include "bake/gif_writer.h"
#include "engine/data/assets.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/scene/scenes.h"
#include "engine/ui/text/rich_text.h"
#include "services/ad_coordinator.h"
#include "services/promotion/promotion_button.h"
#include "support/menu_test.h"

namespace Drevolt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr PackedColor kRed{255, 0, 0}, kBlue{0, 0, 255};

// One flat colour, so that Shows can tell a picture by a single pixel.
std::shared_ptr<Texture> Plain(PackedColor color) { return std::make_shared<Texture>(Int2{4, 2}, color); }

/// The menu, with a real server on loopback as its configuration host.
class PromotionTest : public MenuTest {
protected:
    static constexpr const char* kEndpoint = "/index.php/Home/Index/index/sid/100";

    PromotionTest() {
        // Registered before the catch-all, because the server takes the first pattern that
        // matches. It holds its request until the destructor sets the flag, and does not count it
        // in the hits.
        server_.Get("/stall", [this](const auto&, auto&) { released_.wait(false); });
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& answer) {
            const std::scoped_lock lock(mutex_);
            ++hits_[request.path];
            answer.status = pages_.contains(request.path) ? 200 : 404;
            if (answer.status == 200)
                answer.body = pages_[request.path];
        });
        // Each connection closes after one request, so no thread of the server waits on an idle
        // one.
        server_.set_keep_alive_max_count(1);
        // Binding comes before the thread starts, since the port the system picks is needed for
        // the address.
        host = "http://127.0.0.1:" + std::to_string(server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();

        Serve("/red.png", EncodePng(*Plain(kRed)));
        Serve("/blink.gif", EncodeGif({{Plain(kRed), 0.1f}, {Plain(kBlue), 0.1f}}));
        // The base constructor has booted the game already, without this file. The address counts
        // from the Boot in Launch, which reads the configuration anew.
        config.settingsFile = config.dataFolder / "settings.json";
        EXPECT_EQ(WriteFileWhole(config.settingsFile, R"({"configurationHost": ")" + host + "\"}"), "");
    }
    ~PromotionTest() override {
        // The flag must be set before the server stops: a request still waiting in the stall
        // handler would keep a server thread busy, and the join would never return.
        released_ = true;
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    void Serve(const std::string& path, std::string body) {
        const std::scoped_lock lock(mutex_);
        pages_[path] = std::move(body);
    }
    // Requests answered with 404 count too. A path that nobody asked for gives 0.
    int Hits(const std::string& path) {
        const std::scoped_lock lock(mutex_);
        return hits_[path];
    }

    void Launch(bool ads = false) {
        Boot(ads);
        OpenMenu();
    }
    /// Frames, with real time between them for the network.
    bool Await(const std::function<bool()>& condition, int frames = 5000) {
        // The condition is checked before each frame, so one that holds already costs no step.
        // With at least a millisecond a frame, the default gives the network five seconds or more.
        for (; frames > 0 && !condition(); --frames) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
        // Asked again, as the last Step may have fulfilled it. After an early exit this is a
        // second call, so a condition has to hold twice in a row.
        return condition();
    }
    // The condition never holds, so all 60 frames pass. For tests that expect nothing to happen
    // and must give it time to.
    void Settle() {
        Await([] { return false; }, 60);
    }
    /// A text that the fetch did not bring is read on a worker, and shown on the next frame.
    void Apply(const std::string& document) {
        Ads().urlJsonString = document;
        Promotion().ShowAdPicFromJson();
        Step();
    }

    static AdCoordinator& Ads() { return *AdCoordinator::_instance; }
    static ClickWebtoButtonNew& Promotion() { return *Menu().Self().GetInTree<ClickWebtoButtonNew>(); }
    // Looks at the first visible object of that name, which must have an Image. Nothing visible,
    // or an image without a sprite, counts as not shown.
    static bool Shows(std::string_view name, PackedColor color) {
        const auto found = FindVisible(name);
        const Sprite sprite = found.empty() ? Sprite() : found[0]->Get<Image>()->sprite;
        return sprite && sprite.texture->At(0, 0) == color;
    }
    std::filesystem::path PictureFile(const std::string& path) const {
        return config.dataFolder / "pics" / (Md5(host + path) + ".png");
    }
    // These names come from AddressHash where the ones in "pics" come from Md5. Both take the
    // whole address, host and port included.
    std::filesystem::path ButtonFile(const std::string& path, const char* ending) const {
        return config.dataFolder / "ImageCache" / (std::to_string(AddressHash(host + path)) + ending);
    }

    std::string host;

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, std::string> pages_;
    std::map<std::string, int> hits_;
    std::atomic<bool> released_ = false;
};

// The hash names files in ImageCache, so another result would leave the files of earlier runs
// unfound.
TEST(PictureCache, FileNamesStayTheSame) {
    EXPECT_EQ(AddressHash("abc"), 1099313834);
    EXPECT_EQ(AddressHash(""), 371857150);
}

// Built on MenuTest, so the loopback server and its settings file play no part here.
TEST_F(MenuTest, TheGamesOwnServerPromotesAPictureAndAGifAndAsksForFewAds) {
    OpenMenu();
    Play("wait 1");
    EXPECT_EQ(AdCoordinator::_instance->time_interval, 180);
    EXPECT_THAT(AdCoordinator::_instance->adCounttype, testing::HasSubstr("nobanner"));
    const Data entries = Data::Parse(AdCoordinator::_instance->urlJsonString.Text(), "configuration");
    for (const Data& entry : entries.Items()) {
        const HttpRequest request(entry["desc"].String());
        Step(2);
        EXPECT_TRUE(DecodeImage(request.Body())) << entry["desc"].String();
    }
}

TEST_F(PromotionTest, AFetchedDocumentSetsTheAdsAndShowsItsPictureNoticeAndLink) {
    // A fetched body has three characters ahead of its list, which the texts given to Apply lack.
    // Type 3 stands for the 60 below, and the capital T before the notice is not shown.
    Serve(kEndpoint, R"(xyz[{"jifen": "1", "type": "3 true", "name": "T<b>Sale", "url": "https://example.org/a",
                             "desc": ")" +
                         host + "/red.png\"}]");
    Launch();
    ASSERT_TRUE(Await([] { return Shows("Poster", kRed); }));
    EXPECT_EQ(Ads().time_interval, 60);
    EXPECT_EQ(TextOf("RemoteNotice"), "<b>Sale");

    std::vector<std::string> opened;
    Device::Current().linkHandler = [&](const std::string& link) { opened.push_back(link); };
    Play("tap Poster");
    // Of these six taps only the market link on Android may open, which makes two opened links
    // with the one from the document.
    for (const bool android : {false, true})
        for (const char* link : {"market://details?id=a", "file:///etc/passwd", "intent://details"}) {
            Device::Current().isAndroid = android;
            Promotion().OnGetTitleSuccess_link(link);
            Play("tap Poster");
        }
    EXPECT_THAT(opened, ElementsAre("https://example.org/a", "market://details?id=a"));

    Play("tap ClosePromotion");
    EXPECT_FALSE(IsShown("Poster"));

    // Loading the scene again brings back the poster that was closed. Both counts staying at 1
    // shows that neither the document nor the picture was fetched twice.
    Scenes::Load("Menu");
    ASSERT_TRUE(Await([] { return Shows("Poster", kRed); }));
    EXPECT_EQ(Hits(kEndpoint), 1) << "the document serves the whole run";
    EXPECT_EQ(Hits("/red.png"), 1);
}

TEST_F(PromotionTest, TheDocumentComesInTimeToHoldBackTheBanner) {
    for (const std::string type : {"4", "4 nobanner"}) {
        Serve(kEndpoint, R"(xyz[{"jifen": "0", "name": "-", "type": ")" + type + "\"}]");
        Launch(true);
        // The 90 comes from type 4 and tells that the document has been applied.
        ASSERT_TRUE(Await([] { return Ads().time_interval == 90; }));
        // Long enough for a banner to come, as the round without "nobanner" proves; otherwise its
        // absence in the other round would mean nothing.
        Play("wait 12");
        EXPECT_EQ(IsShown("AdBanner/Strip"), type == "4");
    }
}

TEST_F(PromotionTest, SettingsComeFromTheirPlacesAndTheFirstTenSharesAreDrawn) {
    Launch();
    // The highest digit decides in these pairs, wherever it stands: 12 gives the 30 of a 2 and not
    // the 20 of a 1, and 41 gives the 90 of a 4.
    for (auto [type, seconds] : {std::pair{"16", 180}, {"5", 120}, {"41", 90}, {"12", 30}, {"1", 20}, {"0", 15}}) {
        Apply(R"([{"jifen": "0", "name": "-", "type": ")" + std::string(type) + "\"}]");
        EXPECT_EQ(Ads().time_interval, seconds) << type;
    }

    const std::string document = R"([{"jifen": " +5", "desc": "", "url": "a", "name": "tNo"}, {"jifen": "2.5"},
        {"jifen": "2000000000", "desc": "", "url": "b", "type": "40"},
        {"jifen": "3", "desc": "Town", "url": "c", "type": "true"}])";
    std::set<std::string> links;
    // The entry is drawn by chance, so the document is applied 40 times to let both links turn up.
    // The huge share of b fills the first ten before c is reached.
    for (int i = 0; i < 40; ++i) {
        Apply(document);
        links.insert(Promotion().linkValue);
    }
    EXPECT_THAT(links, ElementsAre("a", "b"));
    EXPECT_EQ(Ads().AdsPercentInt, 40);
    EXPECT_EQ(Ads().totalcityname, "Town");
    EXPECT_EQ(Promotion().NoticeText->PlainText(), "");

    // With this count at 1, the same document gives the entry that no draw above reached.
    Promotion().GamePanelCount = 1;
    Apply(document);
    EXPECT_EQ(Promotion().linkValue, "c");
}

TEST_F(PromotionTest, ABadDocumentIsLoggedAndWhatCameBeforeTheFaultStays) {
    Launch();
    // The five rows that bring no interval stand first, so their 24 cannot be left over from
    // another row. Each later row expects a new number: in the sixth, the first entry sets 120,
    // and the second, which lacks its type, fails without undoing it.
    const std::pair<const char*, int> intervalAfter[] = {{"<html>", 24},
                                                         {"[]", 24},
                                                         {"null", 24},
                                                         {R"([{"jifen": 1}])", 24},
                                                         {R"([{"type": "6"}])", 24},
                                                         {R"([{"jifen": "1", "type": "5"}, {"jifen": "1"}])", 120},
                                                         {R"([{"jifen": "0", "type": "4 true"}])", 90},
                                                         {R"([{"jifen": "1", "type": "3 true"}])", 60},
                                                         {R"([{"jifen": "1", "type": "2", "name": ""}])", 30}};
    for (auto [document, seconds] : intervalAfter) {
        Apply(document);
        EXPECT_EQ(TakeErrors(), 1) << document;
        EXPECT_EQ(Ads().time_interval, seconds) << document;
    }
}

TEST_F(PromotionTest, AFailedFetchOrADocumentThatWouldCostTooMuchStoresNothing) {
    const std::string entry = R"({"jifen": "1", "type": "5 true", "name": "T", "desc": "", "url": ""})";
    std::string crowd = "xyz[" + entry, bulky = "xyz[" + entry; // 6500 values in 40 KB; 1.1 MB in 14 values
    for (int i = 0; i < 500; ++i)
        crowd += ", " + entry;
    // The position is that of the opening quote, and 2 more skips the quote and the T, so the
    // filling lands inside the string. 1100 << 10 is 1,126,400 bytes, above the limit of
    // 1,048,576.
    bulky.insert(bulky.find("\"T\"") + 2, std::string(1100 << 10, 'N'));
    // Shorter than the three characters that lead the other bodies.
    Serve("/short", "[]");
    Serve("/crowd", crowd + "]");
    // A quote in a comment opens no string, which would hide the values after it from the count.
    Serve("/hidden", "xyz/* \" */" + crowd.substr(3) + "]");
    Serve("/hidden-on-a-line", "xyz// \"\n" + crowd.substr(3) + "]");
    Serve("/bulky", bulky + "]");
    Serve("/fine", "xyz[" + entry + "]");
    Launch();
    const std::string before = Ads().urlJsonString.Text();
    const int errorsBefore = Log::ErrorCount();
    testing::internal::CaptureStderr();
    for (const char* path : {"/short", "/absent", "/stall", "/crowd", "/hidden", "/hidden-on-a-line", "/bulky"})
        Promotion().DecodeUriData(host + path);
    // Four of the seven addresses log an error: the three with too many values and the bulky one.
    // The short and the absent one are silent, so their hits are awaited instead, and the stalled
    // one never answers.
    ASSERT_TRUE(Await([&] { return Hits("/short") && Hits("/absent") && Log::ErrorCount() == errorsBefore + 4; }));
    // A hit is counted before its answer is sent, so the game needs more frames in which it could
    // wrongly store one.
    Settle();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::ranges::count(log, '\n'), 4) << log;
    EXPECT_THAT(log, testing::MatchesRegex("(.*values or more, more than the 4096 allowed\n){3}.*")) << log;
    EXPECT_THAT(log, HasSubstr("bytes, more than the 1048576 allowed"));
    EXPECT_EQ(TakeErrors(), 4);
    EXPECT_EQ(Ads().urlJsonString.Text(), before);
    // Type 5 in the entry would have set 120.
    EXPECT_NE(Ads().time_interval, 120);

    // The same entry at a modest size is accepted, even while the stalled request is still open.
    Promotion().DecodeUriData(host + "/fine");
    ASSERT_TRUE(Await([] { return Ads().time_interval == 120; }));
}

TEST_F(PromotionTest, ALaterRunTakesFromTheFilesUnlessTheyAreDamaged) {
    const std::filesystem::path files[] = {PictureFile("/red.png"), ButtonFile("/red.png", ""),
                                           ButtonFile("/blink.gif", ".gif")};
    const auto downloadsOfARun = [&] {
        // Hits add up over the whole test, so a run is measured by the difference.
        const int before = Hits("/red.png") + Hits("/blink.gif");
        Launch();
        Promotion().LoadPicJob(host + "/red.png");
        EXPECT_TRUE(Await([] { return Shows("Poster", kRed); }));
        // Emptied first, so that the red seen next can only come from ASyncLoadImage.
        Promotion().buttonWebImage->sprite = {};
        Promotion().ASyncLoadImage(host + "/red.png");
        EXPECT_TRUE(Await([] { return Shows("Poster", kRed); }));
        Promotion().OnGetTitleSuccess_gif(host + "/blink.gif");
        // Red, blue and red again: both frames play, and the animation starts over.
        for (const PackedColor color : {kRed, kBlue, kRed})
            EXPECT_TRUE(Await([&] { return Shows("Gif", color); }));
        // A picture may show before its file is written. The next run must find whole files, or it
        // would download again.
        for (const auto& file : files)
            EXPECT_TRUE(Await([&] { return DecodeImage(ReadFile(file).value_or("")) != nullptr; })) << file;
        return Hits("/red.png") + Hits("/blink.gif") - before;
    };
    const int firstRun = downloadsOfARun();
    EXPECT_EQ(downloadsOfARun(), 0);
    // The files stay in place but no longer decode. As many downloads as in the first run, and
    // files that decode again, mean that the damaged ones were replaced.
    for (const auto& file : files)
        std::filesystem::resize_file(file, 20);
    EXPECT_EQ(downloadsOfARun(), firstRun);
}

TEST_F(PromotionTest, BadPicturesAndLocalFilesAreNeitherShownNorKept) {
    const std::string gif = EncodeGif({{Plain(kBlue), 1}});
    // Without its last six bytes the GIF is incomplete.
    Serve("/cut", gif.substr(0, gif.size() - 6));
    // One pixel wider than allowed, though the file itself is small.
    Serve("/huge", EncodePng(Texture({kLargestImageSide + 1, 1})));
    const std::filesystem::path local = config.dataFolder / "local.gif";
    ASSERT_EQ(WriteFileWhole(local, gif), "");
    Launch();
    // A good picture goes first, so that the loop can see that no bad one replaces it.
    Promotion().LoadPicJob(host + "/red.png");
    ASSERT_TRUE(Await([&] { return exists(PictureFile("/red.png")); }));

    for (const std::string& address :
         {host + "/cut", host + "/huge", host + "/absent", host + "/stall", "file://" + local.string()}) {
        Promotion().LoadPicJob(address);
        Promotion().ASyncLoadImage(address);
        Promotion().OnGetTitleSuccess_gif(address);
        Settle();
        EXPECT_EQ(Promotion().buttonWebImage->sprite.texture->At(0, 0), kRed) << address;
        EXPECT_FALSE(Shows("Gif", kBlue)) << address;
    }
    // The red picture went through LoadPicJob into "pics", so nothing at all may lie here. The
    // folder itself has to exist, since is_empty throws if it is missing.
    EXPECT_TRUE(is_empty(config.dataFolder / "ImageCache"));
    EXPECT_FALSE(exists(PictureFile("/cut")));
}

TEST_F(PromotionTest, ALongNoticeIsCutToWhatItsLabelShows) {
    const std::string notice(300'000, 'N');
    Serve(kEndpoint, R"(xyz[{"jifen": "0", "type": "3", "name": "T)" + notice + "\"}]");
    Launch();
    ASSERT_TRUE(Await([] { return TextOf("RemoteNotice") != ""; }));
    // 119 letters and the ellipsis make 120 characters.
    EXPECT_EQ(FromUtf8(TextOf("RemoteNotice")), std::u32string(119, U'N') + U"\u2026");
    EXPECT_EQ(Ads().time_interval, 60);

    // Each round is three characters in ten bytes: two escapes, and a letter that UTF-8 writes in
    // two bytes. Cutting by bytes would give another text.
    std::string escaped;
    for (int i = 0; i < 5000; ++i)
        escaped += R"(\u00e9\"ß)";
    Apply(R"([{"jifen": "0", "name": "T)" + escaped + R"(", "type": "4"}])");
    std::u32string shown;
    // 40 rounds make 120 characters, of which 119 stay: 39 whole rounds, then é and the quote.
    for (int i = 0; i < 40; ++i)
        shown += U"é\"ß";
    EXPECT_EQ(FromUtf8(TextOf("RemoteNotice")), shown.substr(0, 119) + U"\u2026");
    EXPECT_EQ(Ads().time_interval, 90) << "what follows a long text is read as it stands";

    // As JSON writers that keep to ASCII put a character beyond the first 65536: two escapes, kept together.
    std::string pairs;
    // The halves D83D and DE00 join, in hexadecimal, as 10000 + 3D × 400 + 200 = 1F600. Each pair
    // counts as one of the 119 characters.
    for (int i = 0; i < 1000; ++i)
        pairs += R"(\ud83d\ude00)";
    Apply(R"([{"jifen": "0", "name": "T)" + pairs + R"(", "type": "2"}, {"jifen": "1", "type": "true", "url": "b",
             "desc": ")" +
          host + "/red.png\"}]");
    EXPECT_EQ(FromUtf8(TextOf("RemoteNotice")), std::u32string(119, U'\U0001F600') + U"\u2026");
    EXPECT_EQ(Ads().time_interval, 30);
    EXPECT_EQ(Promotion().linkValue, "b");
}

/// Whatever in the corner would answer a tap.
std::vector<std::string> TappableInThePromotion() {
    std::vector<std::string> names;
    // With the slash, only what lies beneath the object matches, not the object itself.
    for (const InterfaceItem& item : VisibleItems())
        if (item.tappable && item.object->Path().find("Promotion/") != std::string::npos)
            names.push_back(item.object->name);
    return names;
}

TEST_F(PromotionTest, APictureThatCannotBeShownTakesNoTaps) {
    Serve("/bad.gif", "GIF89a, and then nothing that a GIF holds");
    Launch();
    Promotion().OnGetTitleSuccess_gif(host + "/bad.gif");
    Promotion().LoadPicJob(host + "/absent.png");
    Settle();
    // Not even the close button may take taps while there is no picture to close.
    EXPECT_THAT(TappableInThePromotion(), testing::IsEmpty());

    Promotion().LoadPicJob(host + "/red.png");
    ASSERT_TRUE(Await([] { return Shows("Poster", kRed); }));
    Promotion().OnGetTitleSuccess_gif(host + "/bad.gif");
    Settle();
    EXPECT_TRUE(Shows("Poster", kRed)) << "the picture from before comes back";
    EXPECT_THAT(TappableInThePromotion(), testing::UnorderedElementsAre("Poster", "ClosePromotion"));

    Promotion().OnGetTitleSuccess_gif(host + "/blink.gif");
    // The first frame may have passed by the time of the check, so either colour will do.
    ASSERT_TRUE(Await([] { return Shows("Gif", kRed) || Shows("Gif", kBlue); }));
    EXPECT_THAT(TappableInThePromotion(), testing::UnorderedElementsAre("Gif", "ClosePromotion"));
}

TEST_F(PromotionTest, AGifPickedBehindAnotherScreenPlaysOnReturning) {
    Launch();
    Promotion().OnGetTitleSuccess_gif(host + "/blink.gif");
    Menu().MenuPanel->SetActive(false);
    Settle();
    Menu().MenuPanel->SetActive(true);
    // Blue is the second frame, so the GIF has to be playing and not just showing.
    EXPECT_TRUE(Await([] { return Shows("Gif", kBlue); }));
}

} // namespace
} // namespace Drevolt
