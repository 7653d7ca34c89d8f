/*
 * Finds a picture by its address in memory, then on disk, then on the web, and saves what came
 * from the web as a PNG. Requests and decoding are awaited inside routines, which hand their
 * result to a callback. The free functions at the end are the file helpers that other caches can
 * share.
 */
#include "services/promotion/picture_cache.h"

#include <fmt/format.h>

#include "engine/data/log.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/render/image_file.h"
#include "engine/scene/jobs.h"
#include "engine/ui/text/rich_text.h"

namespace Drevolt {

Routine LoadImageMgr::LoadImage(std::string url, std::function<void(Picture)> loadEnd) {
    if (const auto known = imageDic.find(url); known != imageDic.end()) {
        loadEnd(known->second);
        co_return;
    }

    Picture picture;
    // May refer to the local `picture`, since each download is awaited before this routine goes
    // on.
    const std::function<void(bool, Picture)> keep = [&picture](bool, Picture loaded) { picture = std::move(loaded); };
    if (IsCached(FileOf(url)))
        co_await DownloadImage("file://" + FileOf(url), keep, HttpRequest::Source::WebOrCache);
    // A file that does not decode leaves `picture` null, so the web is tried and the save below
    // replaces the file.
    const bool fromFile = picture != nullptr;
    if (!fromFile)
        co_await DownloadImage(url, keep);
    if (!picture)
        co_return;

    // Handed over before the save, so showing it does not wait for the disk. If two loads of one
    // address overlap, `emplace` keeps the first picture.
    loadEnd(picture);
    imageDic.emplace(url, picture);
    if (!fromFile)
        co_await Save2LocalPath(url, picture);
}

Routine LoadImageMgr::DownloadImage(std::string url, std::function<void(bool, Picture)> downloadEnd,
                                    HttpRequest::Source source) {
    const HttpRequest request(url, source);
    co_await request.Done();

    Picture picture;
    Job decoding([&picture, &bytes = request.Body()] { picture = DecodeImage(bytes); });
    co_await decoding.Done();

    // Called on failure too, with false and a null picture.
    downloadEnd(picture != nullptr, picture);
    if (!picture)
        Log::Info((request.Failed() ? request.Error() : "Not a picture that can be shown") + ": " + url);
}

Routine LoadImageMgr::Save2LocalPath(std::string url, Picture texture) {
    // The lambda shares ownership of the texture, which keeps it alive until the worker has
    // encoded it.
    return WriteCacheFile(FileOf(url), [texture] { return EncodePng(*texture); });
}

std::string LoadImageMgr::GetMD5(const std::string& msg) { return Md5(msg); }
std::string LoadImageMgr::GetLocalPath() { return CacheFolder("/pics"); }
std::string LoadImageMgr::FileOf(const std::string& url) {
    return fmt::format("{0}/{1}.png", GetLocalPath(), GetMD5(url));
}

// Units at even places feed the first lane, those at odd places the second, and unsigned
// arithmetic wraps on overflow. For "a" the first lane becomes (5381 * 33) ^ 97 = 177604, the
// second stays 5381, and the result is 372029373.
std::int32_t AddressHash(std::string_view address) {
    constexpr std::uint32_t kSeed = 5381, kStep = 33, kOddWeight = 1566083941;
    const std::u16string units = ToUtf16(address);
    std::uint32_t lanes[] = {kSeed, kSeed};
    for (std::size_t i = 0; i < units.size() && units[i] != 0; ++i)
        lanes[i % 2] = (lanes[i % 2] * kStep) ^ units[i];
    // The result may be negative, so a file name made from it can begin with a minus sign.
    return std::int32_t(lanes[0] + lanes[1] * kOddWeight);
}

std::string CacheFolder(const char* name) {
    const std::string folder = std::filesystem::absolute(Device::DataFolder()).string() + name;
    std::error_code reportedOnWriting;
    std::filesystem::create_directories(folder, reportedOnWriting);
    return folder;
}

Routine WriteCacheFile(std::string file, std::function<std::string()> bytes) {
    // Refers to the parameters, which are taken by value and so live in the routine while it
    // waits.
    Job writing([&] {
        if (const std::string failure = WriteFileWhole(file, bytes()); !failure.empty())
            Log::Report(failure);
    });
    co_await writing.Done();
}

// Tells only that a file is there, not that it decodes. An error while looking counts as not
// cached instead of throwing.
bool IsCached(const std::string& file) {
    std::error_code unreadable;
    return std::filesystem::is_regular_file(file, unreadable);
}

} // namespace Drevolt
