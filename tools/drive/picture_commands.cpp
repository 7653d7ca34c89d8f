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

/// It takes the screen over from the game's cameras; `camera off` hands it back.
class FreeCamera : public Component {
    void OnLateFrame() override {
        for (Camera* camera : FindAll<Camera>()) {
            if (camera->IsEnabled() && !camera->target && &camera->Self() != &Self()) {
                camera->SetEnabled(false);
                silenced_.push_back(camera);
            }
        }
    }
    void OnDestroy() override {
        for (Camera* camera : silenced_)
            if (camera)
                camera->SetEnabled(true);
    }

    Refs<Camera> silenced_;
};

constexpr const char* kBareScreen = "BareScreen";

/// Hides every screen, the HUD included, for pictures of the world alone; `interface on` shows them again.
/// The game switches some of them on and off as it plays, so this holds them down every frame, after it has.
class BareScreen : public Component {
    void OnLateFrame() override {
        for (Canvas* canvas : FindAll<Canvas>()) {
            if (canvas->IsEnabled()) {
                canvas->SetEnabled(false);
                hidden_.push_back(canvas);
            }
        }
    }
    void OnDestroy() override {
        for (Canvas* canvas : hidden_)
            if (canvas)
                canvas->SetEnabled(true);
    }

    Refs<Canvas> hidden_;
};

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
