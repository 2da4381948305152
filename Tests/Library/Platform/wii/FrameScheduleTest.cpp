/*
 * Drives FrameSchedule, which decides frame by frame what the main loop does. Decide takes four
 * flags, in the order these tests pass them: menu shown, reset or power-off requested, save
 * running, and video playing. It returns flags for updating the program or only the menu, probing
 * the disc, fading the menu out and ending the run. AfterDiscProbe and TakeRender carry a drive
 * error over into the following frame. Each test uses a fresh schedule because Decide depends on
 * the frame before.
 */
#include "Library/Platform/wii/FrameSchedule.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameSchedule, TheGameIsNotUpdatedWhileTheMenuIsOpenNorInTheFrameAfter) {
    FrameSchedule schedule;
    // Frames 1 and 2 with the menu open (it closes during frame 2), then frames 3 to 5.
    const bool shown[] = {true, true, false, false, false};
    // Frame 3 is the first frame after the menu closed: the program is still held back there,
    // while the disc probe already resumes.
    const bool updated[] = {false, false, false, true, true};
    const bool probed[] = {false, false, true, true, true};
    for (int frame = 0; frame < 5; ++frame) {
        const FrameSchedule::Frame decided = schedule.Decide(shown[frame], false, false, false);
        EXPECT_EQ(decided.updateProgram, updated[frame]) << frame + 1;
        EXPECT_EQ(decided.updateMenuOnly, shown[frame]) << frame + 1;
        EXPECT_EQ(decided.probeDisc, probed[frame]) << frame + 1;
        EXPECT_FALSE(decided.endRun);
    }
}

TEST(FrameSchedule, ARequestEndsTheRunUnlessASaveRuns) {
    FrameSchedule schedule;
    // A running save holds the request back and the game keeps updating. Once no save runs, the
    // same request ends the run and nothing else happens that frame.
    FrameSchedule::Frame frame = schedule.Decide(false, true, true, false);
    EXPECT_FALSE(frame.endRun);
    EXPECT_TRUE(frame.updateProgram);
    frame = schedule.Decide(false, true, false, false);
    EXPECT_TRUE(frame.endRun);
    EXPECT_FALSE(frame.updateProgram);
    EXPECT_FALSE(frame.probeDisc);
}

TEST(FrameSchedule, ARequestWhileTheMenuIsOpenFadesTheMenuOutFirst) {
    FrameSchedule schedule;
    // With the menu up, the request first fades the menu out; it neither ends the run nor updates
    // the game.
    const FrameSchedule::Frame frame = schedule.Decide(true, true, false, false);
    EXPECT_TRUE(frame.fadeOutMenu);
    EXPECT_FALSE(frame.endRun);
    EXPECT_FALSE(frame.updateProgram);
}

TEST(FrameSchedule, APlayingVideoSkipsTheDiscProbe) {
    FrameSchedule schedule;
    // Only the video flag differs between the two calls, so it alone turns the probe off.
    EXPECT_FALSE(schedule.Decide(false, false, false, true).probeDisc);
    EXPECT_TRUE(schedule.Decide(false, false, false, false).probeDisc);
}

TEST(FrameSchedule, ADiscErrorPausesTheLoopAndTheNextFrameDrawsNothing) {
    FrameSchedule schedule;
    // Before any probe the frame is drawn.
    EXPECT_TRUE(schedule.TakeRender());
    // A probe that found the drive working asks for no pause.
    EXPECT_EQ(schedule.AfterDiscProbe(true), 0);
    EXPECT_TRUE(schedule.TakeRender());
    // The probe found a drive error and waited it out: 50 ms of pause, one frame undrawn.
    EXPECT_EQ(schedule.AfterDiscProbe(false), OSMillisecondsToTicks(50));
    EXPECT_FALSE(schedule.TakeRender());
    // Only the single frame after the error goes undrawn; drawing resumes on the next one.
    EXPECT_TRUE(schedule.TakeRender());
}

}  // namespace
