#include "Library/AnimationSystem/AnimationSystem.h"

#include "Library/Debug/Debug.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimationSystem, LibrariesLeftAtExitAreReportedAndForgotten) {
    AnimationSystem* const animations = AnimationSystem::Instance();
    animations->Init();
    animations->RegisterLibrary("Skiing");
    animations->RegisterLibrary("Curling");
    animations->RegisterLibrary("Menu");
    animations->RemoveLibrary("Curling");
    const int warnings = Debug::Instance()->GetWarningCount();
    animations->Exit();
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 2);
    EXPECT_EQ(animations->GetLibraryCount(), 0u);
    animations->Exit();
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 2);
}

}  // namespace
