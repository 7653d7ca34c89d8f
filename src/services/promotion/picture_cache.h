// Pictures from the web, kept in memory for the run and as files for later ones. Nothing is ever evicted.
#pragma once

#include <cstdint>
#include <map>

#include "engine/platform/http.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"

namespace Drevolt {

class LoadImageMgr : public Service {
public:
    using Picture = std::shared_ptr<const Texture>;

    static LoadImageMgr& instance() { return GetService<LoadImageMgr>(); }

    /// From memory, else from its file, else from the web. `loadEnd` is not called when all three fail.
    Routine LoadImage(std::string url, std::function<void(Picture)> loadEnd);
    static Routine DownloadImage(std::string url, std::function<void(bool, Picture)> downloadEnd,
                                 HttpRequest::Source source = HttpRequest::Source::Web);
    static Routine Save2LocalPath(std::string url, Picture texture);

    static std::string GetMD5(const std::string& msg);
    static std::string GetLocalPath(); ///< the folder, made if it is missing

private:
    static std::string FileOf(const std::string& url);

    std::map<std::string, Picture> imageDic;
};

/// Names the files of the promotion button's cache, so it must never change.
std::int32_t AddressHash(std::string_view address);
/// A folder inside the data folder, made if it is missing. `name` begins with a slash.
std::string CacheFolder(const char* name);
/// Writes what `bytes` returns whole, or logs why not. Both happen on a worker thread.
Routine WriteCacheFile(std::string file, std::function<std::string()> bytes);
bool IsCached(const std::string& file);

} // namespace Drevolt
