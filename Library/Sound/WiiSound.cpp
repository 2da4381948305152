/*
 * Holds the current SoundOutput and twelve Sample slots made from it. UseOutput swaps the output
 * and rebuilds every slot over the new one. Init asks the platform's factory for an output. Until
 * then, or when there is no factory, a SilentSoundOutput stands in.
 */
#include "Library/Sound/WiiSound.h"

namespace {

WiiSound::OutputFactory outputFactory = nullptr;

}  // namespace

void WiiSound::SetOutputFactory(OutputFactory factory) { outputFactory = factory; }

WiiSound::WiiSound() : output(std::make_unique<SilentSoundOutput>()) { MakeSlots(); }

WiiSound::~WiiSound() { Exit(); }

void WiiSound::MakeSlots() {
    for (std::unique_ptr<Sample>& sample : samples) {
        sample = std::make_unique<Sample>(*output);
    }
}

void WiiSound::UseOutput(std::unique_ptr<SoundOutput> newOutput) {
    for (std::unique_ptr<Sample>& sample : samples) {
        // The slots are destroyed before the output is replaced, because each was made from the
        // old output.
        sample.reset();
    }
    output = newOutput != nullptr ? std::move(newOutput) : std::make_unique<SilentSoundOutput>();
    MakeSlots();
}

void WiiSound::Init() {
    if (outputFactory != nullptr) {
        UseOutput(outputFactory());
    }
}

void WiiSound::Exit() {
    for (std::unique_ptr<Sample>& sample : samples) {
        if (sample != nullptr) {
            sample->Stop();
        }
    }
    // The output returns to silent only when a factory made it. Otherwise it is already silent or
    // was put in through UseOutput.
    if (outputFactory != nullptr) {
        UseOutput(nullptr);
    }
}

void WiiSound::Update(float deltaTime) {
    for (std::unique_ptr<Sample>& sample : samples) {
        sample->Update(deltaTime);
    }
    // The player steps after all samples have updated, so a looping sound not held this frame
    // stops here.
    output->Update();
}

Sample* WiiSound::FindFreeSample() {
    for (std::unique_ptr<Sample>& sample : samples) {
        if (!sample->IsPlaying()) {
            return sample.get();
        }
    }
    // This pass runs only when every slot is playing. It stops and reuses the first one-shot and
    // never takes a looping sound.
    for (std::unique_ptr<Sample>& sample : samples) {
        if (!sample->IsLooping()) {
            sample->Stop();
            return sample.get();
        }
    }
    return nullptr;
}

bool WiiSound::LoadGroup(const char* groupName) { return output->LoadGroup(groupName); }

int WiiSound::SaveHeap() { return output->SaveHeap(); }

void WiiSound::SetHeapLevel(int level) { output->SetHeapLevel(level); }
