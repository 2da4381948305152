#include "Game/GameStates/StrapReminderState.h"

#include "Library/Main/MainProgram.h"

#include <gtest/gtest.h>

namespace {

TEST(StrapReminderState, WithNothingToShowTheLoopEndsAtOnceAndSetsTheFadeTime) {
    MainProgram* const program = MainProgram::Instance();
    program->fadeTime = 0.25f;
    StrapReminderState::DoStrapReminder();
    EXPECT_EQ(StrapReminderState::GetPassCount(), 0u);
    EXPECT_FLOAT_EQ(program->fadeTime, 1.0f);
}

}  // namespace
