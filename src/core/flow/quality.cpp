/*
 * Sorts the phone by substrings of its model and graphics processor names, then picks a quality
 * level and a render size. AutoQualitySettingsManager reads the flags through
 * DeviceManager::Instance, so DeviceManager must have been created before it starts. Both size
 * choosers end in RenderScaler::RequestSize; ScreenResolutionManager works from its own tables.
 */
#include "core/flow/quality.h"

#include "core/layers.h"
#include "engine/platform/device.h"
#include "engine/platform/display.h"
#include "engine/platform/preferences.h"
#include "engine/render/graphics.h"
#include "engine/scene/screen.h"

namespace Drevolt {
namespace {

constexpr int kFrameRate = 60;
constexpr const char* kQualityKey = "QualityLevel";

using Names = std::initializer_list<std::string_view>;

bool Mentions(std::string_view text, Names names) {
    return std::ranges::any_of(names, [&](std::string_view name) { return text.find(name) != text.npos; });
}

bool ModelIs(Names models) { return Mentions(Device::Current().model, models); }
bool GpuIs(std::string_view family) { return Mentions(Device::Current().graphicsName, {family}); }
bool GpuIs(std::string_view family, Names kinds) {
    return GpuIs(family) && Mentions(Device::Current().graphicsName, kinds);
}

bool HasOldAdreno() {
    return GpuIs("Adreno",
                 {"506", "505", "504", "405", "320", "308", "306", "305", "304", "302", "205", "225", "203", "200"});
}

// The high flag is tested first because a device can carry the old flag as well: an Adreno 640
// without instancing still gets 3. A device in no table gets 1.
int QualityFor(const DeviceManager& device) {
    if (device.HighEndModels)
        return 3;
    if (device.isOldAndCheapDevice)
        return Device::Current().supportsInstancing ? 1 : 0;
    return device.MidEndModels ? 2 : 1;
}

} // namespace

void DeviceManager::OnCreate() {
    Instance = this;
    const Device& device = Device::Current();
    // "G710" contains "G71", so the top list is settled first and shuts its members out of the
    // middle one.
    const bool topMali = GpuIs("Mali", {"G610", "G710", "G78", "G77"});
    MidEndModels = !topMali && GpuIs("Mali", {"G76", "G75", "G74", "G73", "G72", "G71", "G68", "G57"});
    HighEndModels = ModelIs({"iPhone14", "iPhone13", "iPhone12", "iPhone11", "iPhone10", "iPad7", "iPad8"}) ||
                    GpuIs("Adreno", {"730", "680", "660", "650", "640", "630", "540", "530"}) || topMali ||
                    GpuIs("Xclipse");
    isOldAndCheapDevice = ModelIs({"iPhone5", "iPhone4"}) || !device.supportsInstancing || HasOldAdreno() ||
                          (GpuIs("Mali") && !topMali && !MidEndModels) || (device.isAndroid && GpuIs("PowerVR"));
    Display::SetTargetFrameRate(kFrameRate);
}

void RenderScaler::RequestSize(int width, int height) {
    if (scaleWidth == 0 && scaleHeight == 0) {
        const Int2 screen = Screen::Pixels();
        // Stretches one side to the screen's shape. On 2400 x 1080 a request for 1280 x 720
        // compares 1382400 < 1728000, so the width becomes 2400 * 720 / 1080 = 1600.
        if (width * screen.y < screen.x * height)
            width = screen.x * height / screen.y;
        else
            height = width * screen.y / screen.x;
        // The fields are still 0 here, so the render size is left alone and a later call chooses
        // afresh.
        if (width >= screen.x)
            return;
        scaleWidth = width;
        scaleHeight = height;
    }
    // Flips the lowest bit, so repeated calls alternate between two widths: 1600 goes out as 1601,
    // then as 1600 again.
    scaleWidth ^= 1;
    Graphics::SetRenderSize({scaleWidth, scaleHeight});
}

void AutoQualitySettingsManager::OnStart() {
    const DeviceManager& device = *DeviceManager::Instance;
    const int stored = Preferences::GetInt(kQualityKey, -1);
    // Without a stored level the result is -1, which fails the range test just as an out-of-range
    // number does, and the device decides.
    Graphics::SetQuality(stored >= 0 && stored <= Graphics::kHighestQuality ? stored : QualityFor(device));
    Preferences::SetInt(kQualityKey, Graphics::Quality());

    const Int2 design = glm::min(device.HighEndModels ? Int2{1920, 1080} : Int2{1280, 720}, Screen::Pixels().x);
    setDesignContentScale(design.x, design.y);
    Display::KeepAwake(true);
}

void ScreenResolutionManager::OnCreate() {
    instance = this;
    Self().KeepAcrossScenes();
}

void ScreenResolutionManager::OnStart() {
    Display::SetTargetFrameRate(kFrameRate);
    const bool goodMali = GpuIs("Mali", {"G76"});
    HighEndModels = ModelIs({"iPhone10", "iPhone11", "iPad7", "iPad8"}) || goodMali ||
                    GpuIs("Adreno", {"680", "650", "640", "630", "540", "530", "618", "615"});
    isOldAndCheapDevice =
        ModelIs({"iPhone5", "iPhone4", "iPhone6", "iPhone6s"}) || HasOldAdreno() || (GpuIs("Mali") && !goodMali);
    // The area test is strict, so an unlisted device with exactly 1280 x 720 pixels asks for 896 x
    // 504.
    if (HighEndModels)
        SetResolution(1536, 864);
    else if (Screen::Pixels().x * Screen::Pixels().y > 1280 * 720)
        SetResolution(1280, 720);
    else
        SetResolution(896, 504);
}

void CameraLayerCull::OnCreate() {
    GetCamera = Get<Camera>();
    auto& distances = GetCamera->layerCullDistances;
    distances = {};
    distances[Layers::kDefault] = isSceneryCamera ? 2000 : 500;
    distances[Layers::kSmallDetail] = 100;
    distances[Layers::kLargeDetail] = 200;
    Display::SetTargetFrameRate(kFrameRate);
}

} // namespace Drevolt
