#include "Game/Main.h"

#include "Library/Main/LoadingScreen.h"
#include "Library/Main/SystemPopupMessage.h"
#include "Library/Math/Random.h"

#include <gtest/gtest.h>

namespace {

TEST(Main, TheGamesHooksAreInPlaceBeforeTheProgramStarts) {
    ASSERT_NE(MainProgram::Instance()->GetCallbacks(), nullptr);
    EXPECT_NE(dynamic_cast<Main*>(MainProgram::Instance()->GetCallbacks()), nullptr);
}

TEST(Main, ASwitchRequestPreparesTheLoadingScreenForTheNewState) {
    LoadingScreen* const loading = LoadingScreen::Instance();
    MainProgram::Instance()->GetCallbacks()->OnStateSwitch("LogoState", {});
    EXPECT_TRUE(loading->isActive);
    EXPECT_TRUE(loading->IsRenderingDisabled());
    EXPECT_FLOAT_EQ(loading->GetOpacity(), 0.0f);
    loading->EndLoading();
    loading->CleanUp();
}

TEST(Main, InitSeedsTheRandomGenerators) {
    Random::Seed(1);
    const int unseeded = Random::Int();
    MainProgram::Instance()->GetCallbacks()->OnInit();
    int draws[4];
    for (int& draw : draws) {
        draw = Random::Int();
    }
    // Seeded from the timer: the sequence is no longer the one of seed 1 (that it is by
    // chance is a 1 in 2^60 event).
    Random::Seed(1);
    EXPECT_EQ(Random::Int(), unseeded);
    bool sameAsSeedOne = true;
    for (int draw : draws) {
        sameAsSeedOne = sameAsSeedOne && draw == Random::Int();
    }
    EXPECT_FALSE(sameAsSeedOne);
}

TEST(Main, WithNoProblemLeftTheSystemMessageCloses) {
    SystemPopupMessage::systemMessageShow = true;
    MainProgram::Instance()->GetCallbacks()->OnMainFlagsChanged();
    EXPECT_FALSE(SystemPopupMessage::systemMessageShow);
    // While a problem is flagged the message stays.
    SystemPopupMessage::systemMessageShow = true;
    MainProgram::Instance()->SetMainFlag(MAINFLAG_REMOTE_DISCONNECTED, true, 0);
    EXPECT_TRUE(SystemPopupMessage::systemMessageShow);
    MainProgram::Instance()->SetMainFlag(MAINFLAG_REMOTE_DISCONNECTED, false, 0);
    EXPECT_FALSE(SystemPopupMessage::systemMessageShow);
}

}  // namespace
