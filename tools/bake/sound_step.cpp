/*
 * Synthesises the sound book's recipes in parallel and writes each as a WAV file, leaving out
 * those that are ingredients.
 */
#include "bake/sound_step.h"

#include "engine/audio/synthesiser.h"
#include "engine/scene/jobs.h"

namespace Drevolt {
namespace {

void BakeSounds(const std::filesystem::path& folder) {
    const SoundBook book = LoadSoundBook();
    std::vector<std::string> names;
    for (const auto& [name, recipe] : book)
        if (!IsIngredient(name))
            names.push_back(name);
    // The names are gathered first because the jobs work by index; each job writes a file of its
    // own.
    ParallelFor(int(names.size()), [&](int i) {
        WriteBakedFile(folder / (names[i] + ".wav"), EncodeWave(ToPcm(Synthesise(book, names[i]))));
    });
}

} // namespace

BakeStep SoundStep() {
    return {"sounds", {"assets/sounds", "src/engine/audio", "tools/bake/sound_step.cpp"}, BakeSounds};
}

} // namespace Drevolt
