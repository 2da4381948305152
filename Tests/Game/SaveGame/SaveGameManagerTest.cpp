#include "Game/SaveGame/SaveGameManager.h"

#include <gtest/gtest.h>

namespace {

TEST(SaveGameManager, SavesNestAndInitStartsWithNone) {
    SaveGameManager* const saves = SaveGameManager::Instance();
    saves->BeginSaving();
    saves->Init();
    EXPECT_FALSE(saves->IsSaving());
    EXPECT_EQ(saves->GetProfileCount(), 1u);
    saves->BeginSaving();
    saves->BeginSaving();
    saves->EndSaving();
    EXPECT_TRUE(saves->IsSaving());
    saves->EndSaving();
    EXPECT_FALSE(saves->IsSaving());
    // An unmatched end is not counted below zero.
    saves->EndSaving();
    saves->BeginSaving();
    EXPECT_TRUE(saves->IsSaving());
    saves->EndSaving();
    saves->Exit();
    EXPECT_EQ(saves->GetProfileCount(), 0u);
    EXPECT_FALSE(saves->IsInitialized());
}

}  // namespace
