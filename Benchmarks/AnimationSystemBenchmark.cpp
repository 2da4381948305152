// The animation system's frame: 8 sample characters, each with a crossfade pending (from a
// group of three animation parts to a fourth animation) as its active sequence and an overlay
// easing in. Only the system's update is timed; the models' own sampling and skinning are the
// skinned-character benchmark's. Counter ms_per_frame (the goal is below 0.05).

#include "Console/dvd/DVD.h"
#include "Library/AnimationSystem/AnimationSystem.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"
#include "Tools/SampleDisc/SampleAnimationLibraries.h"
#include "Tools/SampleDisc/SampleCharacter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The number of model instances that each get the same two sequences and overlay, so the time of
// one update grows with it.
constexpr int CHARACTERS = 8;
// One frame at 60 Hz, about 16.7 ms of animation time, handed to every timed update.
constexpr float FRAME = 1.0f / 60.0f;

// The only transition here runs from the group Stand to Walk, which is why each character plays
// Stand and then Walk. Sway and Walk are written from the same clips as Idle and Move (see
// WriteDisc).
const char* const LIBRARY = R"(<AnimationLibrary>
  <Animation name="Idle" fileName="[CP]/Idle.gr2" speed="1" mode="2"><AnimationSyncPoint time="1" type="animSync" parameter="sway"/></Animation>
  <Animation name="Sway" fileName="[CP]/Sway.gr2" speed="1" mode="2"/>
  <Animation name="Move" fileName="[CP]/Move.gr2" speed="1" mode="2"><AnimationSyncPoint time="0.5" type="soundEvent" parameter="step"/></Animation>
  <Animation name="Walk" fileName="[CP]/Walk.gr2" speed="1" mode="2"/>
  <Animation name="Wave" fileName="[CP]/Wave.gr2" speed="1" mode="2"/>
  <AnimationGroup name="Stand">
    <AnimationGroupPart sequenceName="Idle" weight="1" active="true"/>
    <AnimationGroupPart sequenceName="Sway" weight="0.5" active="true"/>
    <AnimationGroupPart sequenceName="Move" weight="0.3" active="true"/>
  </AnimationGroup>
  <AnimationTransitionCrossfade startSequenceName="Stand" endSequenceName="Walk" fadeStart="100000" duration="0.5"/>
</AnimationLibrary>)";

bool WriteFile(const std::filesystem::path& path, const Gr2ObjectPtr& root) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!SampleCharacter::Bytes(root, bytes, error)) {
        return false;
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return true;
}

// The chain of && stops at the first file that fails to serialise and returns false, so a later
// file is never written after a failure.
bool WriteDisc(const std::filesystem::path& common) {
    std::filesystem::create_directories(common);
    std::ofstream(common / "Showcase.xml") << LIBRARY;
    return WriteFile(common / "Skier.gr2", SampleCharacter::Model()) && WriteFile(common / "Idle.gr2", SampleCharacter::Idle()) &&
           WriteFile(common / "Sway.gr2", SampleCharacter::Idle()) && WriteFile(common / "Move.gr2", SampleCharacter::Move()) &&
           WriteFile(common / "Walk.gr2", SampleCharacter::Move()) &&
           WriteFile(common / "Wave.gr2", SampleAnimationLibraries::Wave());
}

void BM_AnimationSystemFrame(benchmark::State& state) {
    // mkdtemp replaces the trailing XXXXXX in place, so the path must stay a writable string; it
    // returns null when no folder could be made.
    std::string folder = (std::filesystem::temp_directory_path() / "animation-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr || !WriteDisc(std::filesystem::path(folder) / "common")) {
        state.SkipWithError("no temporary disc");
        return;
    }
    DVDSetRoot(folder.c_str());
    FileSystem::Instance()->SetShortcut("<CP>", "common", false);
    Granny* granny = Granny::Instance();
    // Exit before Init leaves nothing in the Granny singleton from an earlier benchmark before
    // Skier is loaded.
    granny->Exit();
    granny->Init();
    AnimationSystem* system = AnimationSystem::Instance();
    std::vector<std::unique_ptr<GrannyModel>> characters;
    // When the model does not load, no character is made and the run is skipped below.
    if (granny->Load("<CP>/Skier.gr2", nullptr, 0) != nullptr) {
        system->AddLibrary("<CP>/Showcase.xml", "Showcase", granny);
        for (int i = 0; i < CHARACTERS; ++i) {
            characters.emplace_back(granny->GetModelTemplate(SampleCharacter::MODEL_NAME)->InstantiateModel());
            GrannyModel* model = characters.back().get();
            model->SynchronizeAnimationTrackersWithModelTemplate();
            // Stand is played first so that Walk then meets the library's Stand to Walk crossfade.
            system->PlaySequence("Showcase", "Stand", model);
            system->PlaySequence("Showcase", "Walk", model);
            // An ease-in that outlasts the run keeps the overlay fading in every frame.
            system->StartOverlayAnimation("Showcase", "Wave", model, 100000.0f);
        }
    }
    if (characters.empty()) {
        state.SkipWithError("the character could not be loaded");
    } else {
        // Only the update is inside the loop; loading and sequence setup above are not timed.
        for (auto _ : state) {
            system->Update(FRAME);
        }
        // The value is iterations × 0.001; as a rate it is divided by the elapsed seconds, and
        // inverted it becomes seconds per (iterations × 0.001), which is milliseconds per frame:
        // 1000 iterations in 0.02 s give 0.02.
        state.counters["ms_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    // The system is given raw pointers to the models, so it exits before the models are destroyed,
    // and the models go before Granny exits.
    system->Exit();
    characters.clear();
    granny->Exit();
    FileSystem::Instance()->RemoveShortcut("<CP>");
    DVDSetRoot(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnimationSystemFrame);

}  // namespace
