// The sound card, through OpenAL: a fixed number of channels that each play one clip. It knows nothing of the scene.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"

namespace Drevolt {

/// How a voice reaches the listener.
struct Heard {
    float gain = 0;
    float pitch = 1;
    float treble = 1; ///< share of the high frequencies that the air lets through
    Vec3 direction;   ///< in the listener's space; shorter than 1 is nearer the middle
    bool loop = false;
};

class Speakers {
public:
    enum class Kind { SoundCard, Loopback };
    struct Connection;
    static constexpr int kNoChannel = -1;

    /// Null when there is no such device.
    static std::unique_ptr<Speakers> Open(Kind kind);
    explicit Speakers(std::unique_ptr<Connection> connection);
    ~Speakers();

    /// Plays a clip from `seconds` in. `kNoChannel` when all are busy.
    int Start(const Clip& clip, float seconds, const Heard& heard);
    void Adjust(int channel, const Heard& heard);
    /// Gives a channel up: it fades out at once or, when it is only a moment from its end, plays on to it.
    void Release(int channel, bool letItFinish);
    /// Once a frame: frees the channels that have gone quiet, and the clips that nobody holds.
    void Tidy(float realSeconds);

    /// Loopback only: the next stretch of output, left and right in turn.
    Samples Render(float seconds);

private:
    struct Channel {
        unsigned source = 0;
        bool taken = false;
        float lingering = 0; ///< s for which a released channel may still sound
    };

    unsigned BufferOf(const Clip& clip);

    std::unique_ptr<Connection> connection_;
    unsigned filter_ = 0;
    std::vector<Channel> channels_;
    std::map<Clip, unsigned> buffers_;
};

} // namespace Drevolt
