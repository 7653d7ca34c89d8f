// Everything of a world that can be drawn. Internal to the renderer: game code uses the components.
#pragma once

#include <unordered_map>

#include "engine/render/atmosphere.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"

namespace Drevolt {

class Camera;
class Effect;
class Light;
class Occluder;
class Renderer;
struct Drawable;

/// The running components of one class, in no particular order.
template <class T> class Roster {
public:
    void Add(T& member) {
        places_[&member] = members_.size();
        members_.push_back(&member);
    }
    void Remove(T& member) {
        const std::size_t place = places_.at(&member);
        members_[place] = members_.back();
        places_[members_.back()] = place;
        members_.pop_back();
        places_.erase(&member);
    }
    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }

private:
    std::vector<T*> members_;
    std::unordered_map<const T*, std::size_t> places_;
};

class Stage : public Service {
public:
    struct RenderRequest {
        Ref<Camera> camera;
        bool fog = false;
    };

    Roster<Camera> cameras;
    Roster<Light> lights;
    Roster<Renderer> renderers;
    Roster<Effect> effects;
    Roster<Occluder> occluders;
    Atmosphere atmosphere;
    std::vector<RenderRequest> requests;
    std::vector<Bounds> staleShadows;      ///< of things at rest that went or changed since the last drawn frame
    std::vector<const Drawable*> arrivals; ///< what came to rest in this frame, to be added to kept shadows
    std::vector<const Drawable*> drawables;
    std::int64_t drawnFrames = 0;
    std::uint64_t effectsMade = 0; ///< seeds them

    int quality = 1;
    Int2 renderSize;
    Int2 renderSizeScreen; ///< the screen's pixels when `renderSize` was chosen
    Graphics::FrameCost lastFrame;

    /// In drawing order, without those that a later one would paint over.
    std::vector<Camera*> ScreenCameras() const;

private:
    void Run(Phase phase) override;
};

} // namespace Drevolt
