// The remote configuration: a list of promotions, some of which carry a setting as well, by their place in the list.
#include <charconv>
#include <optional>

#include <fmt/format.h>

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

/// The entries of a document, or what kept it from being read. A large document takes longer than a frame to read,
/// so it is read on a worker, and each later showing of the same text takes what was read.
struct RemoteDocument {
    std::shared_ptr<const std::string> text; ///< as it came, and as it is stored
    std::string refusal;                     ///< why it was not read, when it would cost too much
    std::string failure;                     ///< why it could not be read
    std::vector<Data> entries;               ///< none unless the document is a list of records of strings
};

namespace {

using Entries = std::vector<Data>;

constexpr const char* kEndpoint = "/index.php/Home/Index/index/sid/100";
constexpr std::size_t kPreambleBytes = 3; ///< the server sends a byte order mark
constexpr std::size_t kMostShares = 10;
constexpr std::size_t kAdTypeEntry = 0, kPercentEntry = 2, kCityEntry = 3;
/// What reading a document costs follows its bytes, and its values however short: a document beyond either bound,
/// `kLargestDocument` or this, is refused unread. The game's own has a few hundred bytes and two dozen values.
constexpr std::size_t kMostValues = 4096; // names and values, lists and records included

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

/// Where the string whose text starts at `from` ends: its closing quote, or none.
std::size_t ClosingQuote(std::string_view json, std::size_t from) {
    for (std::size_t quote = json.find('"', from); quote != json.npos; quote = json.find('"', quote + 1)) {
        std::size_t backslashes = 0;
        while (quote - backslashes > from && json[quote - backslashes - 1] == '\\')
            ++backslashes;
        if (backslashes % 2 == 0)
            return quote;
    }
    return json.npos;
}

/// Where the comment that starts at `at` ends, read as the parser reads it: a line comment before its line break, a
/// block comment after its `*/`. Past the end when it is not closed; `at` itself when no comment starts there.
std::size_t AfterComment(std::string_view json, std::size_t at) {
    if (json.substr(at, 2) == "//")
        return std::min(json.find_first_of("\n\r", at + 2), json.size());
    if (json.substr(at, 2) == "/*") {
        const std::size_t close = json.find("*/", at + 2);
        return close == json.npos ? json.size() : close + 2;
    }
    return at;
}

/// Names and values, counted from what comes before each: in one pass, however they nest. What lies in a string or a
/// comment is not counted, a quote in a comment included.
std::size_t CountValues(std::string_view json) {
    std::size_t values = 1;
    for (std::size_t at = 0; at < json.size(); ++at) {
        const char next = json[at];
        if (next == '"') {
            if ((at = ClosingQuote(json, at + 1)) == json.npos)
                break;
        } else if (const std::size_t after = AfterComment(json, at); after != at) {
            at = after - 1;
        } else {
            values += next == ',' || next == ':' || next == '[' || next == '{';
        }
    }
    return values;
}

/// Whether the text at `at` is the escape of a UTF-16 unit between `first` and `last`.
bool IsEscapedUnit(std::string_view text, std::size_t at, unsigned first, unsigned last) {
    unsigned unit = 0;
    if (text.size() < at + 6 || text.substr(at, 2) != "\\u")
        return false;
    const auto [end, error] = std::from_chars(text.data() + at + 2, text.data() + at + 6, unit, 16);
    return error == std::errc() && end == text.data() + at + 6 && unit >= first && unit <= last;
}

/// How many bytes the escape at `at` takes: a character beyond the first 65536 is written as a pair of them.
std::size_t EscapeLength(std::string_view text, std::size_t at) {
    constexpr std::size_t kUnit = 6; // a backslash, a u and four hexadecimal digits
    if (text.substr(at + 1, 1) != "u")
        return 2;
    const bool pair = IsEscapedUnit(text, at, 0xD800, 0xDBFF) && IsEscapedUnit(text, at + kUnit, 0xDC00, 0xDFFF);
    return pair ? 2 * kUnit : kUnit;
}

/// How much of a string's text may be kept within `longest` bytes without splitting an escape or a character.
std::size_t WholePrefix(std::string_view text, std::size_t longest) {
    std::size_t kept = 0;
    while (kept < text.size()) {
        const auto lead = static_cast<unsigned char>(text[kept]);
        std::size_t step = 1;
        if (lead == '\\')
            step = EscapeLength(text, kept);
        else if (lead >= 0xF0)
            step = 4;
        else if (lead >= 0xE0)
            step = 3;
        else if (lead >= 0xC0)
            step = 2;
        if (kept + step > longest)
            break;
        kept += step;
    }
    return kept;
}

/// The document with every string cut short, so that reading it costs in proportion to its structure, however long
/// its texts: a notice of megabytes then costs no more than one of a line.
std::string WithShortStrings(std::string_view json) {
    constexpr std::size_t kLongestString = 8192; // bytes: room for any address, and for far more notice than shows
    std::string shortened;
    std::size_t copied = 0;
    for (std::size_t open = json.find('"'); open != json.npos; open = json.find('"', open + 1)) {
        const std::size_t text = open + 1, close = ClosingQuote(json, text);
        if (close == json.npos)
            break;
        if (close - text > kLongestString) {
            shortened.append(json.substr(copied, text - copied));
            shortened.append(json.substr(text, WholePrefix(json.substr(text, close - text), kLongestString)));
            copied = close;
        }
        open = close;
    }
    shortened.append(json.substr(copied));
    return shortened;
}

/// Why the document is not read at all; empty when it may be. Its length is looked at first, since that costs nothing.
std::string Refusal(std::string_view text) {
    if (text.size() > kLargestDocument)
        return fmt::format("The remote configuration has {} bytes, more than the {} allowed", text.size(),
                           kLargestDocument);
    if (const std::size_t values = CountValues(text); values > kMostValues)
        return fmt::format("The remote configuration has {} values or more, more than the {} allowed", values,
                           kMostValues);
    return {};
}

std::shared_ptr<const RemoteDocument> Read(std::shared_ptr<const std::string> text) {
    auto read = std::make_shared<RemoteDocument>();
    read->refusal = Refusal(*text);
    try {
        const Data document =
            read->refusal.empty() ? Data::Parse(WithShortStrings(*text), "remote configuration") : Data();
        if (document && !document.IsList())
            document.Fail("expected a list");
        for (const Data& entry : document.Items())
            if (!entry.IsRecord() || !std::ranges::all_of(entry.Items(), &Data::IsString))
                entry.Fail("expected a record of strings");
        read->entries = document.Items();
    } catch (const AssetError& error) {
        read->failure = error.what();
    }
    read->text = std::move(text);
    return read;
}

/// A body as it came, which is refused before anything else is done with it.
std::shared_ptr<const RemoteDocument> ReadFetched(std::string body) {
    body.erase(0, kPreambleBytes);
    if (std::string refusal = Refusal(body); !refusal.empty())
        return std::make_shared<const RemoteDocument>(RemoteDocument{.refusal = std::move(refusal)});
    return Read(std::make_shared<const std::string>(Utf8Repaired(std::move(body))));
}

struct LastReadDocument : Service {
    std::shared_ptr<const RemoteDocument> document;
};

/// What a notice can show on its two lines, at the smallest that its label shrinks to.
std::string Shortened(std::string_view text) {
    constexpr std::size_t kLongestNotice = 120; // characters
    std::u32string characters = FromUtf8(text.substr(0, (kLongestNotice + 1) * 4)); // enough to tell whether it goes on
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
    if (Contains(AdCoordinator::_instance->urlJsonString.Text(), "jifen"))
        ShowAdPicFromJson();
    else
        DecodeUriData(ServiceSettings::Current().configurationHost + kEndpoint);
}

Routine ClickWebtoButtonNew::GetUriData(std::string url) {
    HttpRequest request(url);
    co_await request.Done();
    if (request.Failed()) {
        Log::Info(request.Error());
        co_return;
    }
    if (request.Body().size() < kPreambleBytes)
        co_return;
    if (const std::size_t size = request.Body().size() - kPreambleBytes; size > kLargestDocument) {
        Log::Report(Refusal(std::string_view(request.Body()).substr(kPreambleBytes))); // its length alone: at once
        co_return;
    }
    // The worker owns what it reads, so that the frame neither copies nor waits; what it reads is then stored as it is.
    const auto read = std::make_shared<std::shared_ptr<const RemoteDocument>>();
    Job reading = Job::Unwaited([read, body = request.TakeBody()]() mutable { *read = ReadFetched(std::move(body)); });
    co_await reading.Done();
    if (!(*read)->refusal.empty()) {
        Log::Report((*read)->refusal); // shown even when the log is off: the host has gone wrong
        co_return;
    }
    if (!AdCoordinator::_instance)
        co_return;
    AdCoordinator::_instance->urlJsonString = (*read)->text;
    GetService<LastReadDocument>().document = *read;
    ShowAdLoop();
}

Routine ClickWebtoButtonNew::ReadAndShow(std::shared_ptr<const std::string> text) {
    const auto read = std::make_shared<std::shared_ptr<const RemoteDocument>>();
    Job reading = Job::Unwaited([read, text] { *read = Read(text); });
    co_await reading.Done();
    GetService<LastReadDocument>().document = *read;
    ShowDocument(**read);
}

void ClickWebtoButtonNew::ShowAdLoop() {
    CancelInvokes();
    InvokeRepeating("ShowAdPicFromJson", kStartDelay, kChangePeriod, [this] { ShowAdPicFromJson(); });
}

void ClickWebtoButtonNew::ShowAdPicFromJson() {
    if (!AdCoordinator::_instance || AdCoordinator::_instance->urlJsonString.Text().empty())
        return;
    const std::shared_ptr<const std::string>& text = AdCoordinator::_instance->urlJsonString.Share();
    const std::shared_ptr<const RemoteDocument>& last = GetService<LastReadDocument>().document;
    if (last && last->text == text)
        ShowDocument(*last);
    else
        StartRoutine(ReadAndShow(text));
}

void ClickWebtoButtonNew::ShowDocument(const RemoteDocument& document) {
    if (!AdCoordinator::_instance)
        return;
    for (const std::string& problem : {document.refusal, document.failure})
        if (!problem.empty())
            Log::Info(problem);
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
