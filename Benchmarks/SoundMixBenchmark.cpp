// The sound layer's cost and latency, measured through OpenAL Soft's loopback output at
// 48 kHz so that no sound card is needed and every frame mixed is counted:
// - the mixer with twelve looping samples and three streams playing, over 10 s of audio,
//   with the game's frame (the sample slots and the player) every 1/30 s and the stream
//   thread keeping up; the counter core_percent is the process's CPU time (the reader thread
//   included) as a share of the 10 s of audio (the goal is under 2 % of one core);
// - from Sample::Play to the sound in the mix: the frames of the next mix before the sound is
//   heard (frames_to_sound) and the host time of the call and that mix. A sound device adds
//   its own buffer to this: OpenAL Soft's periods (by default three of 1024 frames).

#include "Console/ax/AX.h"
#include "Console/dvd/DVD.h"
#include "Console/snd/SoundSystem.h"
#include "Library/File/FileSystem.h"
#include "Library/Sound/AudioStream.h"
#include "Library/Sound/Sample.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/SoundEngine.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SoundArchive/SoundArchiveWriter.h"
#include "Tools/SoundArchive/ToneGenerator.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr uint32_t RATE = AX_OUTPUT_RATE;
constexpr uint32_t FRAMES_PER_GAME_FRAME = RATE / 30;
constexpr uint32_t AUDIO_SECONDS = 10;
constexpr int SAMPLES = 12;
constexpr int STREAMS = 3;

SoundArchiveSource MixSource() {
    SoundArchiveSource source;
    SoundArchiveSource::Group group{"Shared", {}};
    for (int i = 0; i < SAMPLES; ++i) {
        SoundArchiveSource::Sound sound;
        sound.label = "SFX_LOOP_" + std::to_string(i);
        sound.loop = true;
        sound.sampleRate = 32000;
        sound.pcm = ToneGenerator::Tone(200.0f + 50.0f * static_cast<float>(i), 1.0f, 32000, 0.05f);
        group.sounds.push_back(sound.label);
        source.sounds.push_back(sound);
    }
    for (int i = 0; i < STREAMS; ++i) {
        SoundArchiveSource::Sound stream;
        stream.label = "STRM_" + std::to_string(i);
        stream.stream = true;
        stream.loop = true;
        stream.channels = 2;
        stream.sampleRate = 32000;
        stream.pcm = ToneGenerator::Noise(4.0f, 32000, 0.05f, 0.0f, 5 + static_cast<uint32_t>(i), 2);
        source.sounds.push_back(stream);
    }
    // A step at the output's own rate: its first frame is already loud.
    SoundArchiveSource::Sound click;
    click.label = "SFX_CLICK";
    click.sampleRate = RATE;
    click.pcm.assign(480, 8000);
    group.sounds.push_back(click.label);
    source.sounds.push_back(click);
    source.groups.push_back(group);
    return source;
}

// A disc with the archive and the sound layer started on it, mixing into the loopback.
class SoundBench {
public:
    SoundBench() {
        SoundArchiveWriter::Output output;
        std::string error;
        SoundArchiveWriter::Write(MixSource(), output, error);
        HostFile::MakeParent(folder.Path() / "wii/Sound/SoundArchive.brsar", error);
        HostFile::WriteAll(folder.Path() / "wii/Sound/SoundArchive.brsar", output.archive, error);
        DVDSetRoot(folder.Path().c_str());
        FileSystem::Instance()->Init();
        AXSetOutputRequest(AX_OUTPUT_LOOPBACK, 2);
        SoundEngine::Instance()->Init();
        SampleManager::Instance()->Init(nullptr);
        SampleManager::Instance()->LoadGroup("Shared");
    }
    ~SoundBench() {
        SampleManager::Instance()->Exit();
        AXSetOutputRequest(AX_OUTPUT_DEVICE, 2);
        DVDSetRoot(nullptr);
    }

private:
    TempFolder folder;
};

void BM_MixerWithTwelveSamplesAndThreeStreams(benchmark::State& state) {
    const SoundBench bench;
    SampleManager* manager = SampleManager::Instance();
    for (int i = 0; i < SAMPLES; ++i) {
        const std::string label = "SFX_LOOP_" + std::to_string(i);
        manager->CreateSample(label.c_str(), label.c_str(), 7);
        manager->FindFreeSample(label.c_str())->Play(true);
    }
    std::vector<AudioStream*> streams;
    for (int i = 0; i < STREAMS; ++i) {
        streams.push_back(manager->CreateAudioStream(("STRM_" + std::to_string(i)).c_str()));
        streams.back()->Play(true);
    }
    std::vector<float> out(FRAMES_PER_GAME_FRAME * 2);
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        for (uint32_t frame = 0; frame < AUDIO_SECONDS * 30; ++frame) {
            for (AudioStream* stream : streams)
                stream->SetVolume(1.0f);
            manager->Update(1.0f / 30.0f);
            snd::SoundSystem::WaitForStreamService();
            AXRenderLoopback(out.data(), FRAMES_PER_GAME_FRAME);
        }
        cpuSeconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    }
    state.counters["core_percent"] =
        100.0 * cpuSeconds / (static_cast<double>(state.iterations()) * AUDIO_SECONDS);
    for (AudioStream* stream : streams)
        manager->DestroyAudioStream(stream);
}
BENCHMARK(BM_MixerWithTwelveSamplesAndThreeStreams)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlayToMix(benchmark::State& state) {
    const SoundBench bench;
    SampleManager* manager = SampleManager::Instance();
    manager->CreateSample("SFX_CLICK", "SFX_CLICK", 7);
    std::vector<float> out(256 * 2);
    double framesToSound = 0.0;
    for (auto _ : state) {
        Sample* sample = manager->FindFreeSample("SFX_CLICK");
        sample->Play(false);
        sample->SetVolume(1.0f);
        AXRenderLoopback(out.data(), 256);
        uint32_t first = 0;
        while (first < 256 && out[first * 2] == 0.0f)
            ++first;
        framesToSound += first;
        state.PauseTiming();
        sample->Stop();
        manager->Update(0.0f);
        AXRenderLoopback(out.data(), 256);
        state.ResumeTiming();
    }
    state.counters["frames_to_sound"] = framesToSound / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayToMix)->Unit(benchmark::kMicrosecond);

}  // namespace
