#include "Game/VoiceOver/VoiceOver.h"

#include <gtest/gtest.h>

namespace {

TEST(VoiceOver, APendingLinePlaysWhenItsDelayRunsOut) {
    VoiceOver* const voice = VoiceOver::Instance();
    voice->Init();
    voice->Play("VO_START", 1.0f);
    voice->Update(0.6f);
    EXPECT_TRUE(voice->IsPending());
    EXPECT_FALSE(voice->IsPlaying());
    voice->Update(0.4f);
    EXPECT_FALSE(voice->IsPending());
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_STREQ(voice->GetCurrentLine().c_str(), "VO_START");
    voice->Exit();
    EXPECT_FALSE(voice->IsPlaying());
}

}  // namespace
