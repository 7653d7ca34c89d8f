/*
 * Reads an animation design from a data file and the files it includes. Gather first collects the
 * raw poses, clips and layers by name; Read then expands them into key poses, clips and state
 * machines. Poses may refer to other poses, which ReadPose follows recursively. Names of clips,
 * states and parameters are passed on as text, and CompileGraph is what looks them up.
 */
#include "engine/animation/animation_design.h"

#include <charconv>

#include "engine/animation/animation_graph.h"
#include "engine/data/assets.h"

namespace Drevolt {
namespace {

using Channel = AnimationGraph::Channel;

constexpr int kDeepestNesting = 16; // of includes and of poses made from poses; more means a circle

/// One string, or a list of them.
std::vector<std::string> Names(const Data& data) {
    return data.IsString() ? std::vector{data.String()} : data.List<std::string>();
}

float TimeOf(const Data& member) {
    const std::string_view text = member.Key();
    float time = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), time);
    // The whole key must be a number, so "0.5s" fails. The parser also accepts "inf" and "nan",
    // and "nan" would slip past the test for negative times, hence the test for finite ones.
    if (error != std::errc() || end != text.end() || !std::isfinite(time) || time < 0)
        member.Fail("must be named by a time in seconds");
    return time;
}

/// "LeftArm" and "RightArm" are twins, and so are "ArmL" and "ArmR".
std::string TwinOf(std::string bone) {
    // The words are tried before the final letter, and just the first match is swapped. A bone
    // without a side, such as "Head", is its own twin.
    for (const auto& [side, other] : {std::pair<std::string, std::string>{"Left", "Right"}, {"Right", "Left"}})
        if (const std::size_t at = bone.find(side); at != std::string::npos)
            return bone.replace(at, side.size(), other);
    if (bone.ends_with('L') || bone.ends_with('R'))
        bone.back() = bone.back() == 'L' ? 'R' : 'L';
    return bone;
}

KeyPose Mirrored(const KeyPose& pose) {
    // Mirrors across the plane x = 0: a turn keeps its x angle and flips y and z, a move flips x,
    // and a scale stays. So "LeftArm.pos" at (1, 2, 3) becomes "RightArm.pos" at (-1, 2, 3).
    static constexpr Vec3 kFlips[] = {{1, -1, -1}, {-1, 1, 1}, {1, 1, 1}}; // by kind of channel
    KeyPose mirrored;
    for (const auto& [name, value] : pose) {
        const Channel channel = Channel::Named(name);
        // What follows the bone's name is the suffix, ".pos" or ".scale", or nothing for a turn;
        // it is kept as it is.
        mirrored[TwinOf(channel.bone) + name.substr(channel.bone.size())] = value * kFlips[int(channel.kind)];
    }
    return mirrored;
}

void LayOver(KeyPose& pose, const KeyPose& top) {
    for (const auto& [channel, value] : top)
        pose[channel] = value;
}

class DesignReader {
public:
    AnimationDesign Read(const Data& file) {
        Gather(file, 0);
        // Every pose also becomes a clip with a single key at 0, so a state can play a pose by its
        // name. Clips are read afterwards, so a clip of the same name wins.
        for (const auto& [name, pose] : poses_)
            design_.clips[name] = {.keys = {{0.0f, ReadPose(pose)}}};
        for (const auto& [name, clip] : clips_)
            design_.clips[name] = ReadClip(clip);
        for (const Data& layer : layers_.Items())
            design_.layers.push_back(ReadLayer(layer));
        // Hands over the member itself, so a reader serves for one file.
        return std::move(design_);
    }

private:
    /// Names are resolved only after every file is in, so a file can replace a pose that an included clip uses.
    void Gather(const Data& file, int depth) {
        file.AllowOnly({"include", "parameters", "triggers", "poses", "clips", "layers"});
        if (depth > kDeepestNesting)
            file["include"].Fail("leads back to this file");
        // Includes go in first, so that the file's own parameters, poses and clips overwrite those
        // of the same name.
        for (const std::string& included : Names(file["include"]))
            Gather(Assets::Json(included), depth + 1);
        // A parameter may be a number or a truth value, which is stored as 1 or 0.
        for (const Data& parameter : file["parameters"].Items())
            design_.parameters[parameter.Key()] = parameter.IsNumber() ? parameter.Float() : float(parameter.Bool());
        std::ranges::copy(Names(file["triggers"]), std::back_inserter(design_.triggers));
        for (const Data& pose : file["poses"].Items())
            poses_[pose.Key()] = pose;
        for (const Data& clip : file["clips"].Items())
            clips_[clip.Key()] = clip;
        // Layers are replaced as a whole and never merged: a file that has any drops those of its
        // includes.
        if (file["layers"])
            layers_ = file["layers"];
    }

    // A pose is written as the name of another, as a list whose later items win channel by
    // channel, or as a record of channels. In a record, "mirror" adds the mirrored form of any
    // such pose. Each step inwards raises `depth`, so a circle ends in an error and not in endless
    // recursion.
    KeyPose ReadPose(const Data& data, int depth = 0) const {
        if (depth > kDeepestNesting)
            data.Fail("is made from itself");
        if (data.IsString()) {
            const auto named = poses_.find(data.String());
            if (named == poses_.end())
                data.Fail("names no pose");
            return ReadPose(named->second, depth + 1);
        }
        KeyPose pose;
        for (const Data& item : data.Items()) {
            if (data.IsList())
                LayOver(pose, ReadPose(item, depth + 1));
            else if (item.Key() == "mirror")
                LayOver(pose, Mirrored(ReadPose(item, depth + 1)));
            else
                pose[item.Key()] = item.As<Vec3>();
        }
        return pose;
    }

    ClipDesign ReadClip(const Data& data) const {
        data.AllowOnly({"length", "loop", "linear", "base", "keys", "tracks", "events"});
        ClipDesign clip{data["length"].Or(0.0f), data["loop"].Or(false), data["linear"].Or(false)};
        const KeyPose base = ReadPose(data["base"]);
        // Each key starts as a copy of the base and then takes its own channels on top. If the
        // base sets "Head" and the key sets "ArmL", the key holds both.
        for (const Data& key : data["keys"].Items())
            LayOver(clip.keys[TimeOf(key)] = base, ReadPose(key));
        // A clip without keys holds its base pose. This also guarantees a last key for the length
        // check below.
        if (clip.keys.empty())
            clip.keys[0] = base;
        for (const Data& track : data["tracks"].Items())
            for (const Data& key : track.Items())
                clip.tracks[track.Key()][TimeOf(key)] = key.As<Vec3>();
        for (const Data& event : data["events"].Items())
            for (const std::string& name : Names(event))
                clip.events.emplace(TimeOf(event), name);
        // A length of 0 means the time of the last key, so only a stated length can be too short:
        // 1 with a key at 1.2 fails.
        if (clip.length > 0 && clip.keys.rbegin()->first > clip.length)
            data["length"].Fail("is less than the time of the last key");
        return clip;
    }

    static StateDesign ReadState(const Data& data) {
        StateDesign state{data.Key()};
        // A bare string is short for a state that plays that clip with the defaults for everything
        // else.
        if (data.IsString()) {
            state.motions.push_back({data.String()});
            return state;
        }
        data.AllowOnly({"clip", "blend", "clips", "speed", "length", "next", "fade"});
        if (data["clip"])
            state.motions.push_back({data["clip"].String()});
        // Each entry is a list of clip, x and an optional y: "walk" with 1.5 is placed at (1.5,
        // 0).
        for (const Data& motion : data["clips"].Items())
            state.motions.push_back({motion[0].String(), {motion[1].Float(), motion[2].Or(0.0f)}});
        state.blend = Names(data["blend"]);
        // A string names a parameter, and the fixed factor then stays at 1.
        if (data["speed"].IsString())
            state.speedParameter = data["speed"].String();
        else
            data.Read("speed", state.speed);
        data.Read("length", state.lengthParameter);
        return state;
    }

    static TransitionDesign ReadTransition(const Data& data, float fade) {
        data.AllowOnly({"from", "to", "when", "after", "fade"});
        return {Names(data["from"]), data["to"].String(), data["when"].Or(""), data["after"].Or(-1.0f),
                data["fade"].Or(fade)};
    }

    static LayerDesign ReadLayer(const Data& data) {
        data.AllowOnly({"name", "weight", "additive", "mask", "fade", "states", "transitions"});
        LayerDesign layer{data["weight"].Or(1.0f), data["additive"].Or(false), Names(data["mask"])};
        // A transition's own fade comes first, then the layer's, then the default of 0.15 s.
        const float fade = data["fade"].Or(TransitionDesign().fade);
        for (const Data& transition : data["transitions"].Items())
            layer.transitions.push_back(ReadTransition(transition, fade));
        for (const Data& state : data["states"].Items()) {
            layer.states.push_back(ReadState(state));
            // "next" is short for a transition out of this state once it has been played in full,
            // with no other condition. These come after the transitions that are written out. A
            // state given as a string has no members to ask for.
            if (state.IsRecord() && state["next"])
                layer.transitions.push_back({{state.Key()}, state["next"].String(), "", 1, state["fade"].Or(fade)});
        }
        return layer;
    }

    AnimationDesign design_;
    std::map<std::string, Data> poses_, clips_;
    Data layers_;
};

} // namespace

AnimationDesign ReadAnimationDesign(const Data& file, std::string source) {
    AnimationDesign design = DesignReader().Read(file);
    design.source = std::move(source);
    return design;
}

} // namespace Drevolt
