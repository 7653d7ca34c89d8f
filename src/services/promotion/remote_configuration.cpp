// The remote configuration: a list of promotions, some of which carry a setting as well, by their place in the list.
#include <charconv>
#include <optional>

#include "engine/data/data.h"
#include "engine/data/log.h"
#include "engine/math/random.h"
#include "engine/platform/settings.h"
#include "engine/scene/jobs.h"
#include "engine/scene/world.h"
#include "engine/ui/text/rich_text.h"
#include "services/ad_coordinator.h"
#include "services/promotion/promotion_button.h"

namespace Drevolt {
namespace {

using Entries = std::vector<Data>;

constexpr const char* kEndpoint = "/index.php/Home/Index/index/sid/100";
constexpr std::size_t kPreambleBytes = 3; ///< the server sends a byte order mark
constexpr std::size_t kMostShares = 10;
constexpr std::size_t kAdTypeEntry = 0, kPercentEntry = 2, kCityEntry = 3;

/// Seconds between interstitials, by the first of these digits that the ad-count type holds.
constexpr std::pair<char, int> kIntervals[] = {{'6', 180}, {'5', 120}, {'4', 90}, {'3', 60}, {'2', 30}, {'1', 20}};
constexpr int kShortestInterval = 15;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

/// A sign and surrounding white space are allowed.
std::optional<int> ReadInteger(std::string_view text) {
    constexpr const char* kSpace = " \t\n\v\f\r";
    text = text.substr(0, text.find_last_not_of(kSpace) + 1);
    text.remove_prefix(std::min(text.find_first_not_of(kSpace), text.size()));
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    return error == std::errc() && end == text.end() ? std::optional(value) : std::nullopt;
}

/// The entries of a document, or what kept it from being read. A large document takes longer than a frame to read,
/// so the fetch reads it on a worker, and each later showing of the same text takes what was read.
struct ReadDocument {
    std::string text;
    Entries entries; ///< none unless the document is a list of records of strings
    std::string failure;
};

ReadDocument Read(std::string text) {
    ReadDocument read{std::move(text), {}, {}};
    try {
        const Data document = Data::Parse(read.text, "remote configuration");
        if (document && !document.IsList())
            document.Fail("expected a list");
        for (const Data& entry : document.Items())
            if (!entry.IsRecord() || !std::ranges::all_of(entry.Items(), &Data::IsString))
                entry.Fail("expected a record of strings");
        read.entries = document.Items();
    } catch (const AssetError& error) {
        read.failure = error.what();
    }
    return read;
}

struct LastReadDocument : Service {
    std::shared_ptr<const ReadDocument> document;
};

const ReadDocument& ReadOnce(const std::string& text) {
    std::shared_ptr<const ReadDocument>& last = GetService<LastReadDocument>().document;
    if (!last || last->text != text)
        last = std::make_shared<const ReadDocument>(Read(text));
    return *last;
}

/// What a notice can show on its two lines, at the smallest that its label shrinks to.
std::string Shortened(std::string_view text) {
    constexpr std::size_t kLongestNotice = 120; // characters
    std::u32string characters = FromUtf8(text.substr(0, kLongestNotice * 4));
    if (characters.size() > kLongestNotice)
        characters.replace(kLongestNotice - 1, characters.npos, U"\u2026");
    return ToUtf8(characters);
}

/// Each entry as often as its weight says, until the shares run out.
Entries ShareOut(const Entries& entries) {
    Entries shares;
    for (auto entry = entries.begin(); entry != entries.end() && shares.size() < kMostShares; ++entry) {
        const int weight = ReadInteger((*entry)["jifen"].String()).value_or(0);
        shares.insert(shares.end(), std::clamp(weight, 0, int(kMostShares - shares.size())), *entry);
    }
    return shares;
}

void ApplySettings(const Entries& entries, AdCoordinator& ads) {
    const auto read = [&](std::size_t entry, const char* member, std::string& setting) {
        if (entry < entries.size())
            entries[entry].Read(member, setting);
    };
    read(kCityEntry, "desc", ads.totalcityname);
    read(kAdTypeEntry, "type", ads.adCounttype);
    ClickWebtoButtonNew::setAdsTimerInterval();
    read(kPercentEntry, "type", ads.AdsPercentStr);
    ads.AdsPercentInt = ReadInteger(ads.AdsPercentStr).value_or(ads.AdsPercentInt);
}

} // namespace

void ClickWebtoButtonNew::DelayGetControl() {
    if (!AdCoordinator::_instance)
        return;
    if (Contains(AdCoordinator::_instance->urlJsonString, "jifen"))
        ShowAdPicFromJson();
    else
        DecodeUriData(ServiceSettings::Current().configurationHost + kEndpoint);
}

Routine ClickWebtoButtonNew::GetUriData(std::string url) {
    const HttpRequest request(url);
    co_await request.Done();
    if (request.Failed()) {
        Log::Info(request.Error());
        co_return;
    }
    if (request.Body().size() < kPreambleBytes)
        co_return;
    std::shared_ptr<const ReadDocument> read;
    Job reading([&read, &body = request.Body()] {
        read = std::make_shared<const ReadDocument>(Read(ToUtf8(FromUtf8(body.substr(kPreambleBytes)))));
    });
    co_await reading.Done();
    if (!AdCoordinator::_instance)
        co_return;
    AdCoordinator::_instance->urlJsonString = read->text;
    GetService<LastReadDocument>().document = read;
    ShowAdLoop();
}

void ClickWebtoButtonNew::ShowAdLoop() {
    CancelInvokes();
    InvokeRepeating("ShowAdPicFromJson", kStartDelay, kChangePeriod, [this] { ShowAdPicFromJson(); });
}

void ClickWebtoButtonNew::ShowAdPicFromJson() {
    if (!AdCoordinator::_instance || AdCoordinator::_instance->urlJsonString.empty())
        return;
    const ReadDocument& document = ReadOnce(AdCoordinator::_instance->urlJsonString);
    if (!document.failure.empty())
        Log::Info(document.failure);
    const Entries& entries = document.entries;
    if (entries.empty()) {
        Log::Error("json序列化失败");
        return;
    }

    // A missing member ends the handling there; what was applied before it stays.
    try {
        const Entries shares = ShareOut(entries);
        ApplySettings(entries, *AdCoordinator::_instance);
        if (Contains(entries.back()["type"].String(), "true")) {
            if (shares.empty())
                entries.back().Fail("asks for a promotion, but no entry has a weight");
            ShowItem(GamePanelCount == 1 ? entries.back() : Random::Pick(shares));
        }
        ShowNotice(entries.front()["name"]);
    } catch (const AssetError& error) {
        Log::Error(error.what());
    }
}

void ClickWebtoButtonNew::ShowItem(const Data& item) {
    const std::string address = item["desc"].String();
    if (Contains(address, ".gif"))
        OnGetTitleSuccess_gif(address);
    else
        LoadPicJob(address);
    linkValue = item["url"].String();
}

void ClickWebtoButtonNew::ShowNotice(const Data& name) {
    if (name.String().empty())
        name.Fail("is empty");
    if (name.String().starts_with('T') && NoticeText)
        NoticeText->SetText(Label::Literal(Shortened(std::string_view(name.String()).substr(1))));
}

void ClickWebtoButtonNew::setAdsTimerInterval() {
    AdCoordinator* ads = AdCoordinator::_instance;
    if (!ads)
        return;
    const auto row = std::ranges::find_if(
        kIntervals, [&](const auto& interval) { return ads->adCounttype.find(interval.first) != std::string::npos; });
    ads->time_interval = row == std::end(kIntervals) ? kShortestInterval : row->second;
}

} // namespace Drevolt
