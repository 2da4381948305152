/*
 * Checks that the sample disc's curling sound lists hold every sound the curling state and the
 * sweeper play. Loops() turns the sample table into a label-to-loop-flag map. The first test
 * builds each numbered variant label, checks that the coin sound is present and that both loop
 * sounds loop, then looks for the state's group and its two looping streams in the group list
 * text. The second test looks for quoted stream names in the stream list text.
 */
#include "Tools/SampleDisc/SampleCurlingSounds.h"

#include "Game/Disciplines/Curling/CurlingState.h"
#include "Game/Disciplines/Curling/CurlingSweeperController.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// A label listed twice keeps the loop flag of its last sample, so duplicates cannot show up here
// as a count above one.
std::map<std::string, bool> Loops() {
    std::map<std::string, bool> loops;
    for (const SampleCurlingSounds::Sample& sample : SampleCurlingSounds::Samples()) {
        loops[sample.label] = sample.loop;
    }
    return loops;
}

// Every variant the curling state draws, numbered as the sound engine names them, and the
// loops it starts, looping.
TEST(SampleCurlingSounds, EverySoundTheStatePlaysIsInTheStatesGroup) {
    const std::map<std::string, bool> loops = Loops();
    const struct {
        const char* name;
        int variants;
    } drawn[] = {{CurlingState::SHOT_SOUND, CurlingState::SHOT_VARIANTS},
                 {CurlingState::CHEER, CurlingState::CROWD_VARIANTS},
                 {CurlingState::DISAPPOINT, CurlingState::CROWD_VARIANTS}};
    for (const auto& family : drawn) {
        for (int number = 1; number <= family.variants; ++number) {
            char label[64];
            // Variant numbers are padded to two digits, so family "X" with number 3 gives "X_03";
            // the 64-byte buffer bounds the label.
            std::snprintf(label, sizeof(label), "%s_%02d", family.name, number);
            EXPECT_EQ(loops.count(label), 1u) << label;
        }
    }
    EXPECT_EQ(loops.count(CurlingState::COIN_SOUND), 1u);
    for (const char* loop : {CurlingState::SLIDE_LOOP, CurlingSweeperController::SWEEP_LOOP}) {
        // ASSERT rather than EXPECT, because loops.at() on the next line would throw for a missing
        // label.
        ASSERT_EQ(loops.count(loop), 1u) << loop;
        EXPECT_TRUE(loops.at(loop)) << loop;
    }
    const std::string groups = SampleCurlingSounds::GroupListLines();
    // The trailing space keeps a longer group name that merely starts with the class name from
    // passing.
    EXPECT_NE(groups.find(std::string("group ") + CurlingState::CLASS_NAME + " "), std::string::npos);
    EXPECT_NE(groups.find(std::string("stream ") + CurlingState::AMBIENCE + " loop"), std::string::npos);
    EXPECT_NE(groups.find(std::string("stream ") + CurlingState::MUSIC + " loop"), std::string::npos);
}

TEST(SampleCurlingSounds, TheStreamListNamesTheHallTheMusicAndTheCommentatorsLines) {
    const std::string streams = SampleCurlingSounds::StreamListLines();
    for (const char* name : {CurlingState::AMBIENCE, CurlingState::MUSIC, "STRM_VO_ENG_CU_OP_01", "STRM_VO_ITA_CU_FF_01",
                             "STRM_VO_GER_CU_CE_01"}) {
        // Searching with the quotes keeps a name that is only the prefix of a longer stream from
        // matching.
        EXPECT_NE(streams.find(std::string("\"") + name + "\""), std::string::npos) << name;
    }
}

}  // namespace
