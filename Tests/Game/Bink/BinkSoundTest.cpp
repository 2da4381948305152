#include "Console/ax/AX.h"
#include "Tests/Game/Bink/BinkPlayerTestSetup.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A video's sound as it reaches the mix while the game plays the video the way a sound device
// takes it: the mix is rendered in periods of PERIOD frames, out of step with the game's
// frames at 60 a second, some of which come late (by up to LATE_FRAMES of the mix). What
// reaches the mix must be the clip's tone, whole: no stretch of silence inside it, and no step
// larger than the tone's own, where it starts, pauses, resumes or ends.
constexpr u32 PERIOD = 1024;
constexpr u32 GAME_FRAME = AX_OUTPUT_RATE / 60;
constexpr u32 LATE_FRAMES = 700;
// The clips' tone: 440 Hz peaking at 8000 / 32768. Its largest step between frames:
const float TONE_STEP = 8000.0f / 32768.0f * 2.0f * float(M_PI) * 440.0f / float(AX_OUTPUT_RATE);
constexpr u32 NEVER = ~0u;
// Silence inside the tone longer than this is a gap (the tone passes zero in a frame or two).
constexpr size_t GAP_FRAMES = 16;

struct Schedule {
    const char* what;
    // Game frames at which the player is paused and resumed and the handle released.
    u32 pauseAt;
    u32 resumeAt;
    u32 releaseAt;
    // Pausing when the video has ended, as the slide-show does (the release follows later).
    bool pauseAtEnd;
    // The player's update goes on while it is paused (the home menu stands the game still).
    bool updatesWhilePaused;
    size_t expectedGaps;
};

class BinkSound : public BinkPlayerTestSetup, public testing::WithParamInterface<Schedule> {
protected:
    void SetUp() override {
        BinkPlayerTestSetup::SetUp();
        AXSetOutputRequest(AX_OUTPUT_LOOPBACK, 2);
        AXInit();
        player->SetSoundOutput(BinkAXOutput::Get());
        player->Init();
    }
    void TearDown() override {
        player->Pause(false);
        BinkPlayerTestSetup::TearDown();
        AXQuit();
        AXSetOutputRequest(AX_OUTPUT_DEVICE, 2);
    }

    // When game frame n runs, in frames of the mix.
    static u64 GameFrameTime(u32 n) { return u64(n) * GAME_FRAME + (u64(n) * 7919u) % LATE_FRAMES; }

    // The left channel (both carry the tone) over two seconds of play.
    std::vector<float> Play(const Schedule& schedule) {
        BinkHandle* handle = player->OpenBinkFile("<PP>/Videos/Sound_PAL.bik");
        EXPECT_NE(handle, nullptr);
        std::vector<float> mix;
        std::vector<float> out(2 * PERIOD);
        u32 frame = 0;
        for (u64 period = 0; period < 2 * AX_OUTPUT_RATE; period += PERIOD) {
            for (; GameFrameTime(frame) <= period; ++frame) {
                now = OSTime(GameFrameTime(frame) * OS_TIMER_CLOCK / AX_OUTPUT_RATE);
                GameFrame(schedule, frame, handle);
            }
            EXPECT_TRUE(AXRenderLoopback(out.data(), PERIOD));
            for (u32 i = 0; i < PERIOD; ++i) {
                mix.push_back(out[2 * i]);
            }
        }
        return mix;
    }

    void GameFrame(const Schedule& schedule, u32 frame, BinkHandle*& handle) {
        if (frame == schedule.pauseAt || frame == schedule.resumeAt) {
            player->Pause(frame == schedule.pauseAt);
        }
        const bool pausedByTheGame = frame > schedule.pauseAt && frame < schedule.resumeAt;
        if (schedule.updatesWhilePaused || !pausedByTheGame) {
            player->Update(1.0f / 60.0f);
        }
        if (handle != nullptr && schedule.pauseAtEnd && handle->HasEnded() && !player->IsPaused()) {
            player->Pause(true);
        }
        if (frame == schedule.releaseAt) {
            player->ReleaseBinkFile(handle);
        }
    }

    static size_t Gaps(const std::vector<float>& mix, size_t first, size_t last) {
        size_t gaps = 0;
        size_t silent = 0;
        for (size_t i = first; i < last; ++i) {
            silent = std::fabs(mix[i]) < 1e-3f ? silent + 1 : 0;
            gaps += silent == GAP_FRAMES ? 1 : 0;
        }
        return gaps;
    }
    static float LargestStep(const std::vector<float>& mix) {
        float largest = 0.0f;
        for (size_t i = 1; i < mix.size(); ++i) {
            largest = std::max(largest, std::fabs(mix[i] - mix[i - 1]));
        }
        return largest;
    }
};

TEST_P(BinkSound, TheClipsToneReachesTheMixWholeAndLeavesItWithoutAStep) {
    const Schedule& schedule = GetParam();
    const std::vector<float> mix = Play(schedule);
    const auto heard = [](float level) { return level != 0.0f; };
    const size_t first = size_t(std::find_if(mix.begin(), mix.end(), heard) - mix.begin());
    const size_t last = mix.size() - size_t(std::find_if(mix.rbegin(), mix.rend(), heard) - mix.rbegin());
    ASSERT_LT(first, last) << "the tone is heard";
    EXPECT_LE(first, size_t(PERIOD)) << "the sound begins with the first picture";
    EXPECT_EQ(Gaps(mix, first, last), schedule.expectedGaps);
    EXPECT_LE(LargestStep(mix), TONE_STEP * 1.1f);
    EXPECT_EQ(mix.back(), 0.0f) << "gone at the end";
}

// The clip plays 45 frames at 30 a second: it has ended by game frame 90.
const Schedule SCHEDULES[] = {
    {"PausedAtItsEndAndReleased", NEVER, NEVER, 100, true, true, 0},
    {"ReleasedWhileHeard", NEVER, NEVER, 60, false, true, 0},
    {"PausedAndResumedOnTheWay", 30, 45, 110, true, true, 1},
    // Long enough for what the track holds to run out silent meanwhile.
    {"PausedAndResumedByTheHomeMenu", 30, 60, 120, true, false, 1},
};

INSTANTIATE_TEST_SUITE_P(Schedules, BinkSound, testing::ValuesIn(SCHEDULES),
                         [](const testing::TestParamInfo<Schedule>& info) { return info.param.what; });

}  // namespace
