/*
 * Fetches a GIF, decodes it in a job and steps through its frames by elapsed time. `Init` starts
 * over, and `Load` ends in either `ready` or `loadError`. `playing_` is set only while there are
 * frames, which `OnFrame` relies on.
 */
#include "services/promotion/gif_player.h"

#include "engine/scene/jobs.h"
#include "engine/ui/image.h"

namespace Drevolt {

void GifPlayer::Init() {
    StopRoutines();
    frames_.clear();
    Get<Image>()->sprite = {};
    playing_ = false;
    loading_ = !fileName.empty();
    if (loading_ && IsRunning())
        StartRoutine(Load());
}

void GifPlayer::Play() { playing_ = !frames_.empty(); }

// `loading_` stays set until `Load` has decoded, so a load that was put off or cut short begins
// again here.
void GifPlayer::OnEnable() {
    if (loading_)
        Init();
}

void GifPlayer::OnFrame() {
    if (!playing_)
        return;
    shownFor_ += Time::Delta();
    // A slow frame may skip pictures, and the remainder carries over: with 0.1 s each, 0.25 s
    // moves on by two and keeps 0.05 s.
    while (shownFor_ >= frames_[frame_].seconds) {
        shownFor_ -= frames_[frame_].seconds;
        Show((frame_ + 1) % frames_.size());
    }
}

Routine GifPlayer::Load() {
    const HttpRequest request(fileName, source);
    co_await request.Done();

    std::vector<GifFrame> frames;
    Job decoding([&frames, &bytes = request.Body()] { frames = DecodeGif(bytes); });
    co_await decoding.Done();

    // Cleared before the signals, because a handler may call `Init`, which sets it again for the
    // next load.
    loading_ = false;
    if (frames.empty()) {
        loadError.Emit();
        co_return;
    }
    frames_ = std::move(frames);
    shownFor_ = 0;
    Show(0);
    if (autoPlay)
        Play();
    ready.Emit();
}

void GifPlayer::Show(std::size_t frame) {
    frame_ = frame;
    Get<Image>()->sprite = frames_[frame].picture;
}

} // namespace Drevolt
