#include "Library/Graphics/Granny/Granny.h"

#include <gtest/gtest.h>

namespace {

TEST(Granny, TheClockIsRecentredEveryHourOfPlay) {
    Granny* const granny = Granny::Instance();
    granny->Exit();
    granny->Init();
    EXPECT_TRUE(granny->IsInitialized());
    EXPECT_FLOAT_EQ(granny->GetAccumulatedClock(), 0.0f);
    const unsigned int recentres = granny->GetRecentreCount();
    granny->Update(3599.0f);
    EXPECT_EQ(granny->GetRecentreCount(), recentres);
    granny->Update(2.0f);
    EXPECT_EQ(granny->GetRecentreCount(), recentres + 1);
    EXPECT_FLOAT_EQ(granny->GetAccumulatedClock(), 1.0f);
    // A second Init while initialised keeps the clock.
    granny->Init();
    EXPECT_FLOAT_EQ(granny->GetAccumulatedClock(), 1.0f);
    granny->Exit();
    EXPECT_FALSE(granny->IsInitialized());
    granny->Init();
    EXPECT_FLOAT_EQ(granny->GetAccumulatedClock(), 0.0f);
    granny->Exit();
}

}  // namespace
