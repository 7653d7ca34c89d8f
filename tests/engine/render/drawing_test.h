// A small screen with a camera at the origin, for tests that look at pixels.
#pragma once

#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/models/model_builder.h"
#include "engine/render/overlay.h"
#include "engine/scene/screen.h"
#include "support/world_test.h"

namespace Drevolt {

inline constexpr Color kTestRed{1, 0, 0}, kTestGreen{0, 1, 0}, kTestBlue{0, 0, 1};

class DrawingTest : public WorldTest {
protected:
    DrawingTest() {
        Screen::SetPixels({320, 180});
        Graphics::SetQuality(2); // no filter pass, so only the scene's own draws count
        camera = Spawn<Camera>();
        camera->clear = Camera::Clear::Color;
    }

    static MeshRenderer& AddBox(Vec3 position, Vec3 size, Color color, Finish finish = Finish::Unlit) {
        Object& object = Object::Create("Box");
        object.SetPosition(position);
        return ModelBuilder()
            .Add(Shapes::Box(size), {.color = color, .vary = 0, .finish = finish})
            .Build()
            .AddTo(object);
    }

    /// Has the overlay show a texture over the whole screen from now on.
    void ShowOverScreen(std::shared_ptr<const Texture> texture, Rect clip = {{}, Screen::Size()}, Color tint = kWhite) {
        GetService<Overlay>().fill.Subscribe(camera, [=](Overlay& overlay) {
            const auto first = std::uint32_t(overlay.vertices.size());
            overlay.batches.push_back({texture, clip, std::uint32_t(overlay.indices.size()), 6});
            for (Vec2 uv : {Vec2{0, 0}, {0, 1}, {1, 1}, {1, 0}})
                overlay.vertices.push_back({uv * Screen::Size(), uv, Pack(tint)});
            for (std::uint32_t corner : {0, 1, 2, 0, 2, 3})
                overlay.indices.push_back(first + corner);
        });
    }

    /// Draws, and reads the pixel at a place given as 0..1 from bottom left.
    static Color ColorAt(Vec2 place = Vec2{0.5f}) {
        const Texture screen = Display::Capture();
        const Int2 pixel = place * Vec2(screen.size);
        return Unpack(screen.At(pixel.x, pixel.y));
    }
    Color ColorOf(Vec3 point) const { return ColorAt(camera->WorldToViewport(point)); }

    Ref<Camera> camera;
};

MATCHER_P(LooksLike, expected, "") {
    *result_listener << "is " << arg.r << ' ' << arg.g << ' ' << arg.b;
    return Length(Vec3{arg.r - expected.r, arg.g - expected.g, arg.b - expected.b}) < 0.06f;
}

} // namespace Drevolt
