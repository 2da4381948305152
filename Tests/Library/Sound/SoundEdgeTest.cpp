#include "Library/Sound/AudioStream.h"
#include "Library/Sound/Sample.h"
#include "Library/Sound/SampleManager.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/SoundOverlay.h"
#include "Library/Sound/wii/WiiSound.h"
#include "Tests/Library/Sound/SoundTestDisc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A sound that is stopped, paused or silenced at once must still leave the mix without a
// step: what reaches the mix is recorded frame by frame around such an edge and its largest
// step between neighbouring frames compared with the tone's own.

// 375 Hz repeats every 128 frames at 48 kHz, so a second of it loops without a seam.
constexpr uint32_t TONE_FRAMES = 48000;
constexpr double TONE_HZ = 375.0;
constexpr double TONE_LEVEL = 0.3;
// A game frame of the mix at 60 frames a second.
constexpr uint32_t FRAME = SoundTestDisc::RATE / 60;

SoundArchiveSource::Sound Tone(const char* label, bool stream, bool loop) {
    SoundArchiveSource::Sound sound;
    sound.label = label;
    sound.stream = stream;
    sound.loop = loop;
    sound.sampleRate = SoundTestDisc::RATE;
    sound.pcm.resize(TONE_FRAMES);
    for (uint32_t i = 0; i < TONE_FRAMES; ++i) {
        const double phase = 2.0 * M_PI * TONE_HZ * i / SoundTestDisc::RATE;
        sound.pcm[i] = static_cast<int16_t>(std::lround(32767.0 * TONE_LEVEL * std::sin(phase)));
    }
    return sound;
}

SoundArchiveSource ToneSource() {
    SoundArchiveSource source;
    source.sounds.push_back(Tone("SFX_TONE", false, false));
    source.sounds.push_back(Tone("SFX_TONE_LOOP", false, true));
    source.sounds.push_back(Tone("STRM_TONE", true, true));
    source.groups.push_back({"Tones", {"SFX_TONE", "SFX_TONE_LOOP"}});
    return source;
}

struct EdgeCase;

class SoundEdgeTest : public testing::Test {
public:
    void SetUp() override {
        SoundEngine::Instance()->Init();
        sound = std::make_unique<SoundTestDisc>(ToneSource());
        manager->LoadGroup("Tones");
        ASSERT_TRUE(manager->CreateSample("SFX_TONE", "SFX_TONE", 7));
        ASSERT_TRUE(manager->CreateSample("SFX_TONE_LOOP", "SFX_TONE_LOOP", 7));
    }
    void TearDown() override {
        SoundOverlay::SetTest(nullptr);
        overlayShown = false;
        if (stream != nullptr)
            manager->DestroyAudioStream(stream);
        SoundEngine::Instance()->Exit();
        sound.reset();
    }

    AudioStream* StartStream() {
        AudioStream* started = manager->CreateAudioStream("STRM_TONE");
        if (started != nullptr) {
            started->Play(true);
            started->SetVolume(1.0f);
        }
        return started;
    }
    Sample* StartSample(const char* name, bool looping, float volume) {
        Sample* sample = manager->FindFreeSample(name);
        if (sample != nullptr) {
            sample->Play(looping);
            sample->SetVolume(volume);
        }
        return sample;
    }

    static void ShowOverlay(bool shown) {
        overlayShown = shown;
        SoundOverlay::SetTest([] { return overlayShown; });
    }

    // Game frames as the program runs them: the case's edge, the stream's volume (which the
    // music player sets every frame, and through which an overlay pauses it), the sound
    // layer's update, and a frame of mix.
    std::vector<float> Play(uint32_t frames, const EdgeCase& edges);

    static float LargestStep(const std::vector<float>& mix, size_t from, size_t to) {
        float largest = 0.0f;
        for (size_t i = std::max<size_t>(from, 1); i < to && i < mix.size(); ++i)
            largest = std::max(largest, std::fabs(mix[i] - mix[i - 1]));
        return largest;
    }
    static float Peak(const std::vector<float>& mix, size_t from, size_t to) {
        float peak = 0.0f;
        for (size_t i = from; i < to && i < mix.size(); ++i)
            peak = std::max(peak, std::fabs(mix[i]));
        return peak;
    }

    static inline bool overlayShown = false;
    std::unique_ptr<SoundTestDisc> sound;
    SampleManager* manager = SampleManager::Instance();
    AudioStream* stream = nullptr;
    Sample* loop = nullptr;
    Sample* oneShot = nullptr;
};

// Each case starts some of a looping stream, a looping sample and a one-shot sample, all in
// phase; frames 0 to 8 play them steadily, the case's edges come at frames 9 and 19 (where
// the tone is at its peak, a quarter period past a whole number of them), and the last
// frames show whether the sound is heard again or stays gone.
struct EdgeCase {
    const char* what;
    bool withStream;
    bool withLoop;
    bool withOneShot;
    void (*atFrame9)(SoundEdgeTest&);
    void (*atFrame19)(SoundEdgeTest&);
    bool heardAgain;
};

class SoundEdgeCases : public SoundEdgeTest, public testing::WithParamInterface<EdgeCase> {};

std::vector<float> SoundEdgeTest::Play(uint32_t frames, const EdgeCase& edges) {
    std::vector<float> mix;
    for (uint32_t frame = 0; frame < frames; ++frame) {
        if (frame == 9)
            edges.atFrame9(*this);
        if (frame == 19)
            edges.atFrame19(*this);
        if (stream != nullptr)
            stream->SetVolume(1.0f);
        manager->Update(1.0f / 60.0f);
        const std::vector<float> out = sound->Render(FRAME);
        mix.insert(mix.end(), out.begin(), out.end());
    }
    return mix;
}

void Nothing(SoundEdgeTest&) {}

const EdgeCase EDGE_CASES[] = {
    {"OverlayOverAStreamAndALoopingSample", true, true, false, [](SoundEdgeTest&) { SoundEdgeTest::ShowOverlay(true); },
     [](SoundEdgeTest&) { SoundEdgeTest::ShowOverlay(false); }, true},
    {"StreamPausedAndResumedWithoutFade", true, false, false, [](SoundEdgeTest& test) { test.stream->Pause(true, 0.0f); },
     [](SoundEdgeTest& test) { test.stream->Pause(false, 0.0f); }, true},
    {"SamplesAndStreamStopped", true, true, true,
     [](SoundEdgeTest& test) {
         test.oneShot->Stop();
         test.loop->Stop();
         test.stream->Stop();
     },
     Nothing, false},
    {"OneShotCutOffForAnotherSound", false, false, true,
     [](SoundEdgeTest& test) {
         // Every other slot takes a silent loop; the next request then cuts the one-shot off.
         for (int i = 0; i < WiiSound::SAMPLE_COUNT - 1; ++i)
             test.StartSample("SFX_TONE_LOOP", true, 0.0f);
         EXPECT_EQ(test.manager->FindFreeSample("SFX_TONE_LOOP"), test.oneShot);
     },
     Nothing, false},
};

TEST_P(SoundEdgeCases, TheLargestStepStaysThatOfTheToneItself) {
    const EdgeCase& c = GetParam();
    stream = c.withStream ? StartStream() : nullptr;
    loop = c.withLoop ? StartSample("SFX_TONE_LOOP", true, 1.0f) : nullptr;
    oneShot = c.withOneShot ? StartSample("SFX_TONE", false, 1.0f) : nullptr;
    ASSERT_EQ(stream != nullptr, c.withStream);
    ASSERT_EQ(loop != nullptr, c.withLoop);
    ASSERT_EQ(oneShot != nullptr, c.withOneShot);
    const std::vector<float> mix = Play(30, c);
    const float steady = LargestStep(mix, FRAME, 9 * FRAME);
    ASSERT_GT(steady, 0.0f);
    EXPECT_LE(LargestStep(mix, 9 * FRAME, mix.size()), steady * 1.25f);
    EXPECT_EQ(Peak(mix, 12 * FRAME, 19 * FRAME), 0.0f) << "silent after the edge";
    EXPECT_EQ(Peak(mix, 22 * FRAME, 30 * FRAME) > 0.0f, c.heardAgain);
}

INSTANTIATE_TEST_SUITE_P(Edges, SoundEdgeCases, testing::ValuesIn(EDGE_CASES),
                         [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.what; });

}  // namespace
