#pragma once
#include "Console/ax/AX.h"
#include "Console/snd/SoundSystem.h"
#include "Library/File/FileSystem.h"
#include "Library/Sound/Sample.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/wii/WiiSound.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tools/SoundArchive/SoundArchiveWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// A disc holding a sound archive packed from the given source, and the sound layer started on
// it with the mix going to the mono loopback output at 48 kHz, so that what reaches the mix is
// read back frame by frame. The layer is shut down when the test ends.
class SoundTestDisc {
public:
    static constexpr uint32_t RATE = 48000;

    // A mono ramp that differs at every frame, so a frame out of place shows.
    static std::vector<int16_t> Ramp(uint32_t frames, int start = 0) {
        std::vector<int16_t> pcm(frames);
        for (uint32_t i = 0; i < frames; ++i)
            pcm[i] = static_cast<int16_t>(((start + static_cast<int>(i)) * 37) % 20000 - 10000);
        return pcm;
    }

    static SoundArchiveSource::Sound MakeSample(const std::string& label, uint32_t frames, bool loop = false,
                                                int start = 0) {
        SoundArchiveSource::Sound sound;
        sound.label = label;
        sound.loop = loop;
        sound.sampleRate = RATE;
        sound.pcm = Ramp(frames, start);
        return sound;
    }

    static SoundArchiveSource::Sound MakeStream(const std::string& label, uint32_t frames, bool loop = false,
                                                const std::string& externalFile = "") {
        SoundArchiveSource::Sound sound = MakeSample(label, frames, loop, 1000);
        sound.stream = true;
        sound.externalFile = externalFile;
        return sound;
    }

    // With channels 2 the output is stereo, its frames' channels interleaved.
    explicit SoundTestDisc(const SoundArchiveSource& source, uint32_t channels = 1) : channels(channels) {
        WriteArchive(disc, source);
        Start();
    }
    // An archive of the given bytes, good or bad.
    explicit SoundTestDisc(const std::string& archiveBytes) {
        disc.Write("wii/Sound/SoundArchive.brsar", archiveBytes);
        Start();
    }
    ~SoundTestDisc() {
        SampleManager::Instance()->Exit();
        AXSetOutputRequest(AX_OUTPUT_DEVICE, 2);
    }
    SoundTestDisc(const SoundTestDisc&) = delete;
    SoundTestDisc& operator=(const SoundTestDisc&) = delete;

    // Lets the streams read, then mixes frames of the output.
    std::vector<float> Render(uint32_t frames) {
        snd::SoundSystem::WaitForStreamService();
        std::vector<float> out(static_cast<size_t>(frames) * channels);
        EXPECT_TRUE(AXRenderLoopback(out.data(), frames));
        return out;
    }

    // OpenAL Soft ramps a change of gain over the mix update after it, so that it does not
    // click: one short update lets it settle.
    static constexpr uint32_t SETTLE_FRAMES = 64;
    void Settle() { Render(SETTLE_FRAMES); }

    static float Level(int16_t sample) { return static_cast<float>(sample) / 32768.0f; }

    // The archive packed from the source, where the sound layer looks for it on that disc: a
    // test whose files are on a disc of its own adds its sounds there.
    static void WriteArchive(const FileTestDisc& onDisc, const SoundArchiveSource& source) {
        SoundArchiveWriter::Output output;
        std::string error;
        EXPECT_TRUE(SoundArchiveWriter::Write(source, output, error)) << error;
        onDisc.Write("wii/Sound/SoundArchive.brsar", std::string(output.archive.begin(), output.archive.end()));
        for (const auto& file : output.externalFiles)
            onDisc.Write("wii/Sound/" + file.name, std::string(file.bytes.begin(), file.bytes.end()));
    }

    // The sample slots playing the sound of label: what the platform's sound has started.
    static std::vector<Sample*> SlotsPlaying(const char* label) {
        WiiSound* const sound = WiiSound::Instance();
        const unsigned long id = sound->GetArchive(0)->ConvertLabelStringToSoundId(label);
        std::vector<Sample*> slots;
        for (int index = 0; index < WiiSound::SAMPLE_COUNT; ++index) {
            Sample* const sample = sound->GetSample(index);
            if (sample->IsPlaying() && sample->GetId() == id) {
                slots.push_back(sample);
            }
        }
        return slots;
    }

    FileTestDisc disc;

private:
    uint32_t channels = 1;

    void Start() {
        FileSystem::Instance()->Init();
        AXSetOutputRequest(AX_OUTPUT_LOOPBACK, channels);
        SampleManager::Instance()->Init(nullptr);
    }
};
