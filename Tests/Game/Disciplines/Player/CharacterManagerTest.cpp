#include "Game/Disciplines/Player/CharacterManager.h"

#include <gtest/gtest.h>

namespace {

TEST(CharacterManager, EachOfTheEightSlotsStartsWithItsDefaultName) {
    CharacterManager* const characters = CharacterManager::Instance();
    characters->Init();
    for (int i = 0; i < CharacterManager::SLOT_COUNT; ++i) {
        const CharacterManager::Slot* const slot = characters->GetSlot(i);
        ASSERT_NE(slot, nullptr) << i;
        EXPECT_EQ(slot->nameTextId, 71000 + i);
        EXPECT_FALSE(slot->isUsed);
    }
    EXPECT_EQ(characters->GetSlot(-1), nullptr);
    EXPECT_EQ(characters->GetSlot(CharacterManager::SLOT_COUNT), nullptr);
    characters->Exit();
}

}  // namespace
