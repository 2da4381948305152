#include "Library/Sound/Sample.h"

#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/SoundOutput.h"

namespace {

bool (*overlayQuery)() = nullptr;

}  // namespace

void Sample::SetOverlayQuery(bool (*query)()) { overlayQuery = query; }

bool Sample::IsOverlayShown() { return overlayQuery != nullptr && overlayQuery(); }

Sample::Sample(SoundOutput& _output) : output(_output) {}

Sample::~Sample() = default;

void Sample::SetId(unsigned long id) {
    sid = id;
    Stop();
}

void Sample::Play(bool shouldLoop) {
    loop = shouldLoop;
    soundHandle = output.StartSound(sid, priority);
}

void Sample::Stop() {
    output.Stop(soundHandle);
    soundHandle = SoundOutput::NO_HANDLE;
    loop = false;
}

bool Sample::IsPlaying() { return output.IsAttached(soundHandle) || loop; }

void Sample::SetPitch(float value) {
    pitch = value;
    output.SetPitch(soundHandle, value);
}

void Sample::SetPan(float value) {
    pan = value;
    output.SetPan(soundHandle, value);
}

void Sample::SetVolume(float value) {
    seqVol = value;
    const float heard = IsOverlayShown() ? 0.0f : value * SoundEngine::Instance()->GetMasterVolume();
    output.SetVolume(soundHandle, heard);
}

void Sample::SetOutput(OutputChannel channel) { output.SetOutputLine(soundHandle, channel); }

void Sample::Update(float /*deltaTime*/) {
    if (sid == NO_ID) {
        return;
    }
    if (loop) {
        soundHandle = output.HoldSound(soundHandle, sid);
        SetPan(pan);
        SetVolume(seqVol);
        SetPitch(pitch);
    }
    SetVolume(seqVol);
}
