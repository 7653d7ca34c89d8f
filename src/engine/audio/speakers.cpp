/*
 * Plays clips through a fixed pool of OpenAL sources, one to a channel, and can also render the
 * mix into memory. `Start` claims a free channel and returns its index, which `Adjust` and
 * `Release` then take. A released channel lingers while its sound dies away, and only when `Tidy`
 * has counted that time down can it be claimed again. Clips are uploaded once and shared between
 * channels, until `Tidy` finds that nobody else holds them.
 */
#include "engine/audio/speakers.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

namespace Drevolt {
namespace {

constexpr int kChannels = 64;        // more than there are voices, to leave room for those that are fading out
constexpr float kFadeTime = 0.06f;   // s for the mixer to ramp a channel down; stopping it at once would click
constexpr float kLongestLag = 0.25f; // s by which the card may trail the game's clock
constexpr float kWidestPan = 0.85f;  // a sound in one ear alone is tiring

constexpr ALCint kCardAttributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
// No device dictates a format here, so it is spelled out; `Render` relies on it being stereo
// floats at `kSampleRate`.
constexpr ALCint kLoopbackAttributes[] = {ALC_OUTPUT_LIMITER_SOFT,
                                          ALC_TRUE,
                                          ALC_FREQUENCY,
                                          kSampleRate,
                                          ALC_FORMAT_CHANNELS_SOFT,
                                          ALC_STEREO_SOFT,
                                          ALC_FORMAT_TYPE_SOFT,
                                          ALC_FLOAT_SOFT,
                                          0};

/// Two speakers have no behind, so a direction is folded onto the arc between them.
Vec3 PlaceBetweenSpeakers(Vec3 direction) {
    // Only x counts: 0 gives (0, 0, -1), straight ahead, even for a sound behind; 1 gives 76.5
    // degrees, about (0.97, 0, -0.23).
    const float angle = direction.x * kWidestPan * kPi / 2;
    return {std::sin(angle), 0, -std::cos(angle)};
}

} // namespace

struct Speakers::Connection {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    // The context goes before its device, and must not be current when destroyed. Either may be
    // null after a failed `Open`.
    ~Connection() {
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device)
            alcCloseDevice(device);
    }
};

std::unique_ptr<Speakers> Speakers::Open(Kind kind) {
    const bool loopback = kind == Kind::Loopback;
    auto connection = std::make_unique<Connection>();
    connection->device = loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
    if (connection->device)
        connection->context = alcCreateContext(connection->device, loopback ? kLoopbackAttributes : kCardAttributes);
    return connection->context ? std::make_unique<Speakers>(std::move(connection)) : nullptr;
}

Speakers::Speakers(std::unique_ptr<Connection> connection) : connection_(std::move(connection)), channels_(kChannels) {
    alcMakeContextCurrent(connection_->context);
    // Positions only set the direction; loudness comes from `Heard::gain` alone.
    alDistanceModel(AL_NONE);
    alGenFilters(1, &filter_);
    alFilteri(filter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    for (Channel& channel : channels_)
        alGenSources(1, &channel.source);
}

// Runs while `connection_` is still alive, as these calls need its context. Sources go first,
// because a buffer attached to one cannot be deleted.
Speakers::~Speakers() {
    for (const Channel& channel : channels_)
        alDeleteSources(1, &channel.source);
    for (const auto& [clip, buffer] : buffers_)
        alDeleteBuffers(1, &buffer);
    alDeleteFilters(1, &filter_);
}

int Speakers::Start(const Clip& clip, float seconds, const Heard& heard) {
    const auto free = std::ranges::find_if(channels_, [](const Channel& c) { return !c.taken && c.lingering <= 0; });
    if (free == channels_.end())
        return kNoChannel;
    const int channel = int(free - channels_.begin());
    free->taken = true;
    alSourcei(free->source, AL_BUFFER, ALint(BufferOf(clip)));
    alSourcef(free->source, AL_SEC_OFFSET, seconds);
    // Set before playing, so that the first samples already have the right level and place.
    Adjust(channel, heard);
    alSourcePlay(free->source);
    return channel;
}

void Speakers::Adjust(int channel, const Heard& heard) {
    const ALuint source = channels_[channel].source;
    const Vec3 place = PlaceBetweenSpeakers(heard.direction);
    alSourcef(source, AL_GAIN, heard.gain);
    alSourcef(source, AL_PITCH, heard.pitch);
    alSourcei(source, AL_LOOPING, heard.loop);
    alSource3f(source, AL_POSITION, place.x, place.y, place.z);
    alFilterf(filter_, AL_LOWPASS_GAINHF, heard.treble);
    // Attaching copies the filter's settings into the source. One filter object can therefore
    // serve all channels, but each change of treble must attach it again.
    alSourcei(source, AL_DIRECT_FILTER, ALint(filter_));
}

void Speakers::Release(int channel, bool letItFinish) {
    channels_[channel].taken = false;
    channels_[channel].lingering = letItFinish ? kLongestLag : kFadeTime;
    if (!letItFinish)
        alSourcef(channels_[channel].source, AL_GAIN, 0);
}

void Speakers::Tidy(float realSeconds) {
    for (Channel& channel : channels_) {
        // Counts down only while lingering, so the stop happens once: 0.06 s at 0.016 s a frame
        // runs out on the fourth call.
        if (channel.lingering > 0 && (channel.lingering -= realSeconds) <= 0) {
            alSourceStop(channel.source);
            alSourcei(channel.source, AL_BUFFER, AL_NONE);
        }
    }
    std::erase_if(buffers_, [](const auto& entry) {
        // A count of 1 is the map's own key.
        if (entry.first.use_count() > 1)
            return false;
        alDeleteBuffers(1, &entry.second); // refused while a lingering channel still plays it
        // If the buffer still exists, the entry stays and is tried again at the next call.
        return !alIsBuffer(entry.second);
    });
}

Samples Speakers::Render(float seconds) {
    const auto frames = ALCsizei(std::lround(seconds * kSampleRate));
    Samples stereo(2 * std::size_t(frames));
    alcRenderSamplesSOFT(connection_->device, stereo.data(), frames);
    return stereo;
}

unsigned Speakers::BufferOf(const Clip& clip) {
    // A new clip gets a 0 here, which is never a buffer's name and so means "not uploaded yet".
    ALuint& buffer = buffers_[clip];
    if (buffer == 0) {
        alGenBuffers(1, &buffer);
        const auto bytes = ALsizei(clip->samples.size() * sizeof(Pcm::value_type));
        alBufferData(buffer, AL_FORMAT_MONO16, clip->samples.data(), bytes, kSampleRate);
    }
    return buffer;
}

} // namespace Drevolt
