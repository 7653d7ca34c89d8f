// Loads an animated GIF and loops it on the image of its object. While the object is hidden, loading waits.
#pragma once

#include "engine/platform/http.h"
#include "engine/render/image_file.h"
#include "engine/scene/component.h"
#include "engine/scene/signal.h"

namespace Drevolt {

class GifPlayer : public Component {
public:
    std::string fileName; ///< an address
    HttpRequest::Source source = HttpRequest::Source::Web;
    bool autoPlay = false;
    Signal<> ready, loadError;

    /// Drops what is showing and loads `fileName`, if there is one.
    void Init();
    void Play();

private:
    void OnEnable() override;
    void OnFrame() override;
    Routine Load();
    void Show(std::size_t frame);

    std::vector<GifFrame> frames_;
    std::size_t frame_ = 0;
    float shownFor_ = 0; ///< s
    bool loading_ = false, playing_ = false;
};

} // namespace Drevolt
