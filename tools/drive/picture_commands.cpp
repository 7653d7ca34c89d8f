// Looking at the game: a free camera, screenshots, and what drawing costs.
#include <chrono>

#include "core/flow/quality.h"
#include "core/layers.h"
#include "drive/driver.h"
#include "drive/timings.h"
#include "engine/platform/display.h"
#include "engine/render/graphics.h"
#include "engine/ui/canvas.h"

namespace Drevolt {
namespace {

constexpr const char* kFreeCamera = "FreeCamera";

/// Switches off the components of one kind that it holds down, every frame after the game has switched them as it
/// plays, and switches them back on when it goes.
template <class Kind> class HoldDown : public Component {
protected:
    virtual bool Holds(const Kind&) const { return true; }

private:
    void OnLateFrame() override {
        for (Kind* each : FindAll<Kind>()) {
            if (each->IsEnabled() && Holds(*each)) {
                each->SetEnabled(false);
                held_.push_back(each);
            }
        }
    }
    void OnDestroy() override {
        for (Kind* each : held_)
            if (each)
                each->SetEnabled(true);
    }

    Refs<Kind> held_;
};

/// It takes the screen over from the game's cameras; `camera off` hands it back.
class FreeCamera : public HoldDown<Camera> {
    bool Holds(const Camera& camera) const override { return !camera.target && &camera.Self() != &Self(); }
};

constexpr const char* kBareScreen = "BareScreen";

/// Hides every screen, the HUD included, for pictures of the world alone; `interface on` shows them again.
class BareScreen : public HoldDown<Canvas> {};

Answer ShowInterface(Driver& driver, Arguments& arguments) {
    const std::string word = arguments.Word();
    if (word != "on" && word != "off")
        throw CommandError("interface takes on or off");
    Object* existing = FindObject(kBareScreen);
    if (word == "on" && existing)
        existing->Destroy();
    else if (word == "off" && !existing)
        Object::Create(kBareScreen).Add<BareScreen>();
    driver.Step();
    return {};
}

Object& MakeFreeCamera() {
    Object& object = Object::Create(kFreeCamera);
    auto& camera = object.Add<Camera>();
    camera.isMain = true;
    camera.cullingMask = ~MaskOf(Layers::kFirstPerson);
    object.Add<CameraLayerCull>();
    object.Add<FreeCamera>();
    return object;
}

Answer PlaceCamera(Driver& driver, Arguments& arguments) {
    Object* existing = FindObject(kFreeCamera);
    if (Arguments(arguments).Word() == "off") {
        if (existing)
            existing->Destroy();
    } else {
        Object& object = existing ? *existing : MakeFreeCamera();
        const Vec3 position = arguments.Point();
        const float yaw = arguments.Number(), pitch = arguments.Number();
        object.SetPose(position, FromEuler(pitch, yaw, 0));
        object.Get<Camera>()->fieldOfView = arguments.NumberOr(40);
    }
    driver.Step();
    driver.Step();
    return {};
}

Answer Render(Driver& driver, int frames) {
    using Clock = std::chrono::steady_clock;
    Display::Capture(); // the first frame uploads everything
    std::vector<float> times;
    Graphics::FrameCost worst;
    for (int frame = 0; frame < frames; ++frame) {
        const auto start = Clock::now();
        driver.Step(true);
        Display::Present();
        times.push_back(std::chrono::duration<float, std::milli>(Clock::now() - start).count());
        worst.triangles = std::max(worst.triangles, Graphics::LastFrame().triangles);
        worst.draws = std::max(worst.draws, Graphics::LastFrame().draws);
    }
    return Answer().Add("frame_ms", Summarize(times)).Add("triangles", worst.triangles).Add("draws", worst.draws);
}

} // namespace

void AddPictureCommands(Driver& driver) {
    driver.AddCommand("camera", [&driver](Arguments& arguments) { return PlaceCamera(driver, arguments); });
    driver.AddCommand("interface", [&driver](Arguments& arguments) { return ShowInterface(driver, arguments); });
    driver.AddCommand("render", [&driver](Arguments& arguments) { return Render(driver, int(arguments.Number())); });
    driver.AddCommand("shot", [](Arguments& arguments) {
        Display::SaveScreenshot(arguments.Rest());
        return Answer();
    });
}

} // namespace Drevolt
