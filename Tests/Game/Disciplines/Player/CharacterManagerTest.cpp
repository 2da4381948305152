/*
 * Checks the CharacterManager singleton's character slots: the predefined looks and names a reset
 * puts into the first slots, what clearing or marking a slot does, each player's current slot, and
 * how slots read from and write to a save image. SetUp feeds three texts to the TextManager and
 * resets the manager, so every test starts from the predefined slots. Predefined names come from
 * text id 71100 plus the slot, and id 72000 names a cleared slot. Choices flattens a look into its
 * seven choice fields so that two looks compare in one expectation.
 */
#include "Game/Disciplines/Player/CharacterManager.h"

#include "Game/SaveGame/SaveGame.h"
#include "Library/Text/TextManager.h"
#include "Tests/Support/SaveImageEncoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> Choices(const CustomizationOptions& look) {
    return {look.gender, look.hairStyle, look.eyeShape, look.mouthShape, look.hairColor, look.skinColor,
            look.outfitColor};
}

class CharacterManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // Only ids 71100, 71107 and 72000 have text, so the other predefined names stay
        // unresolved, as the first test checks.
        const std::string texts = "71100;Ann\r\n71107;Hal\r\n72000;Empty\r\n";
        TextManager::Instance()->AddText(texts.data(), texts.size());
        characters->ResetCharacterManager();
    }

    CharacterManager* const characters = CharacterManager::Instance();
};

TEST_F(CharacterManagerTest, EightPredefinedCharactersFillTheFirstSlots) {
    // Each row lists the seven choices in the order Choices returns them: gender, hair style, eye
    // shape, mouth shape, hair color, skin color, outfit color.
    const std::vector<int> looks[CharacterManager::PREDEFINED_COUNT] = {
        {1, 1, 1, 1, 8, 1, 1}, {0, 1, 1, 1, 0, 1, 0}, {1, 3, 0, 0, 3, 0, 0}, {0, 3, 2, 2, 2, 2, 2},
        {1, 5, 5, 5, 7, 5, 2}, {0, 4, 0, 0, 4, 5, 3}, {1, 4, 4, 4, 10, 2, 4}, {0, 2, 4, 4, 1, 4, 1},
    };
    for (unsigned int slot = 0; slot < CharacterManager::PREDEFINED_COUNT; ++slot) {
        EXPECT_TRUE(characters->IsUsed(slot)) << slot;
        EXPECT_EQ(Choices(characters->GetCustomizationOptions(slot)), looks[slot]) << slot;
    }
    EXPECT_STREQ(characters->GetCustomizationOptions(0).GetName(), "Ann");
    EXPECT_STREQ(characters->GetCustomizationOptions(7).GetName(), "Hal");
    // Slot 3 maps to id 71103, which has no text, so the name shows the id in placeholder form.
    EXPECT_STREQ(characters->GetCustomizationOptions(3).GetName(), "(#71103)");
    for (unsigned int slot = CharacterManager::PREDEFINED_COUNT; slot < CharacterManager::SLOT_COUNT; ++slot) {
        EXPECT_FALSE(characters->IsUsed(slot)) << slot;
        EXPECT_STREQ(characters->GetCustomizationOptions(slot).GetName(), "") << slot;
        EXPECT_EQ(Choices(characters->GetCustomizationOptions(slot)), std::vector<int>(7, 0)) << slot;
    }
    // One past the last slot reads as unused.
    EXPECT_FALSE(characters->IsUsed(CharacterManager::SLOT_COUNT));
}

TEST_F(CharacterManagerTest, ClearingASlotGivesItTheEmptyNameAndAFreshCareer) {
    // A finished result in slot 2's career shows whether clearing the slot also resets its career.
    characters->GetCareer(2).GetStageProgress(1).SetEventResult(0, 12.0f, false, true);
    characters->SetUsed(2, false);
    EXPECT_FALSE(characters->IsUsed(2));
    // A cleared slot takes its name from text 72000, unlike the untouched slots past the
    // predefined ones, whose name is empty.
    EXPECT_STREQ(characters->GetCustomizationOptions(2).GetName(), "Empty");
    EXPECT_EQ(Choices(characters->GetCustomizationOptions(2)), std::vector<int>(7, 0));
    EXPECT_FALSE(characters->GetCareer(2).GetStageProgress(1).IsEventFinished(0));
    // Marking a slot used keeps what it holds.
    characters->GetCustomizationOptions(9).Reset("Zoe");
    characters->SetUsed(9, true);
    EXPECT_TRUE(characters->IsUsed(9));
    EXPECT_STREQ(characters->GetCustomizationOptions(9).GetName(), "Zoe");
}

TEST_F(CharacterManagerTest, EachPlayerHasACurrentSlotAndTheResetPutsThemBackOnTheFirst) {
    // SetCurrentCharacter takes the slot first and the player second, so player 2 gets slot 5; the
    // test expects slot 12, which is not in use, and player 4 to leave the current slot at 0.
    characters->SetCurrentCharacter(5, 2);
    characters->SetCurrentCharacter(12, 1);
    characters->SetCurrentCharacter(3, 4);
    EXPECT_EQ(characters->GetCurrentCharacter(2), 5u);
    EXPECT_EQ(characters->GetCurrentCharacter(1), 0u);
    EXPECT_EQ(characters->GetCurrentCharacter(4), 0u);
    characters->GetCustomizationOptions(10).Reset("Kim");
    characters->SetUsed(10, true);
    characters->GetCustomizationOptions(0).hairColor = 2;
    // The reset undoes all three changes: the current slots, the extra used slot 10 and slot 0's
    // hair color, which returns to 8 from the predefined table.
    characters->ResetCharacterManager();
    EXPECT_EQ(characters->GetCurrentCharacter(2), 0u);
    EXPECT_FALSE(characters->IsUsed(10));
    EXPECT_STREQ(characters->GetCustomizationOptions(10).GetName(), "");
    EXPECT_EQ(characters->GetCustomizationOptions(0).hairColor, 8);
}

// The slots as the profile stores them, written by hand: per slot the used flag, the name and
// seven choices, then 6 x 3 events of finished, result and device.
std::vector<std::uint8_t> SavedSlots() {
    // Worked values for slot 4: it is unused because 4 % 3 is not 0, has gender 0 and outfit color
    // (4 + 6) % 6 = 4, and only its event at flat index 4, stage 1 event 1, is finished.
    SaveImageEncoder encoder;
    encoder.BeginSection("Characters");
    for (int slot = 0; slot < CharacterManager::SLOT_COUNT; ++slot) {
        encoder.Bool(slot % 3 == 0 ? 1 : 0);
        encoder.Text("Slot " + std::to_string(slot));
        for (int choice = 0; choice < 7; ++choice) {
            encoder.Int(choice == 0 ? slot % 2 : (slot + choice) % 6);
        }
        // Events run stage by stage, so flat index 17 is stage 5 event 2, with result slot * 100 +
        // 17.
        for (int event = 0; event < 18; ++event) {
            encoder.Bool(event == slot ? 1 : 0);
            encoder.Float(static_cast<float>(slot * 100 + event));
            encoder.Bool(0);
        }
    }
    encoder.EndSection();
    return encoder.Finish();
}

TEST_F(CharacterManagerTest, TheSlotsReadFromTheProfileInTheirOrder) {
    std::vector<std::uint8_t> image = SavedSlots();
    SaveGame read;
    read.BeginRead(image.data(), static_cast<int>(image.size()));
    read.BeginSection("Characters");
    characters->ProcessLoadSave(read);
    read.EndSection();
    read.EndRead();
    ASSERT_FALSE(read.WasError());
    for (unsigned int slot = 0; slot < CharacterManager::SLOT_COUNT; ++slot) {
        EXPECT_EQ(characters->IsUsed(slot), slot % 3 == 0) << slot;
        const CustomizationOptions& look = characters->GetCustomizationOptions(slot);
        EXPECT_EQ(std::string(look.GetName()), "Slot " + std::to_string(slot));
        EXPECT_EQ(look.gender, static_cast<int>(slot % 2)) << slot;
        EXPECT_EQ(look.outfitColor, static_cast<int>((slot + 6) % 6)) << slot;
        const Career& career = characters->GetCareer(slot);
        EXPECT_EQ(career.GetStageProgress(5).GetEventResult(2), slot * 100 + 17.0f) << slot;
        EXPECT_FALSE(career.GetStageProgress(0).IsBalanceBoardResult(0)) << slot;
        // Only slots below 18 have a finished event, because the image marks the event whose flat
        // index equals the slot; slot / 3 and slot % 3 turn that index back into stage and event.
        if (slot < 18) {
            EXPECT_TRUE(career.GetStageProgress(slot / 3).IsEventFinished(slot % 3)) << slot;
        }
    }
}

// Writes the manager's slots, with a custom slot 11 and one result in slot 4's career, then reads
// the image into a separate Slots value through the static overload.
TEST_F(CharacterManagerTest, SlotsWrittenAndReadIntoScratchComeBackWhole) {
    characters->GetCustomizationOptions(11).Reset("Lou");
    characters->GetCustomizationOptions(11).skinColor = 4;
    characters->SetUsed(11, true);
    characters->GetCareer(4).GetStageProgress(2).SetEventResult(1, 33.5f, false, true);
    std::vector<std::uint8_t> buffer(SaveGame::BUFFER_LENGTH);
    SaveGame write;
    write.BeginWrite(buffer.data(), static_cast<int>(buffer.size()));
    write.BeginSection("Characters");
    characters->ProcessLoadSave(write);
    write.EndSection();
    write.EndWrite();
    ASSERT_FALSE(write.WasError());

    // The static ProcessLoadSave fills scratch; the manager takes it over only at SetSlots.
    CharacterManager::Slots scratch;
    SaveGame read;
    read.BeginRead(buffer.data(), static_cast<int>(buffer.size()));
    read.BeginSection("Characters");
    CharacterManager::ProcessLoadSave(read, scratch);
    read.EndSection();
    read.EndRead();
    ASSERT_FALSE(read.WasError());
    // Nothing changed until the scratch slots are taken over.
    characters->ResetCharacterManager();
    EXPECT_FALSE(characters->IsUsed(11));
    characters->SetSlots(scratch);
    EXPECT_TRUE(characters->IsUsed(11));
    EXPECT_STREQ(characters->GetCustomizationOptions(11).GetName(), "Lou");
    EXPECT_EQ(characters->GetCustomizationOptions(11).skinColor, 4);
    // Slot 0 still holds its predefined name, so the predefined slots come back along with slot
    // 11.
    EXPECT_STREQ(characters->GetCustomizationOptions(0).GetName(), "Ann");
    EXPECT_EQ(characters->GetCareer(4).GetStageProgress(2).GetEventResult(1), 33.5f);
    // The result was stored as a remote result, and its board flag comes back false.
    EXPECT_FALSE(characters->GetCareer(4).GetStageProgress(2).IsBalanceBoardResult(1));
}

}  // namespace
