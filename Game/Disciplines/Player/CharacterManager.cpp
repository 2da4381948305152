/*
 * Sets up the profile's character slots: the eight predefined looks and names, the player-to-slot
 * mapping, clearing, and passing every slot through the save game. Init writes only slots 0 to 7,
 * so ResetCharacterManager first wipes all twelve slots and the mapping, then calls Init. Slots 8
 * to 11 end up unused, with empty names. ProcessLoadSave visits the slots in array order, and for
 * each one the used flag, then the look, then the career, so the stored layout depends on that
 * order and on SLOT_COUNT.
 */
#include "Game/Disciplines/Player/CharacterManager.h"

#include "Game/SaveGame/SaveGame.h"
#include "Library/Text/TextManager.h"

namespace {

// The looks of the predefined characters: gender, hair style, eye shape, mouth shape, hair
// colour, skin colour, outfit colour.
constexpr int PREDEFINED_LOOKS[CharacterManager::PREDEFINED_COUNT][7] = {
    {1, 1, 1, 1, 8, 1, 1},
    {0, 1, 1, 1, 0, 1, 0},
    {1, 3, 0, 0, 3, 0, 0},
    {0, 3, 2, 2, 2, 2, 2},
    {1, 5, 5, 5, 7, 5, 2},
    {0, 4, 0, 0, 4, 5, 3},
    {1, 4, 4, 4, 10, 2, 4},
    {0, 2, 4, 4, 1, 4, 1},
};

String TextOf(int id) {
    return String(TextManager::Instance()->GetText(id, 0));
}

}  // namespace

// Writes only the names, the looks and the used flags. Careers and slots 8 to 11 are left as they
// are.
void CharacterManager::Init() {
    for (int i = 0; i < PREDEFINED_COUNT; ++i) {
        CustomizationOptions& look = characters[i].settings;
        const int* const values = PREDEFINED_LOOKS[i];
        // Character 3, for example, gets text 71103.
        look.name = TextOf(DEFAULT_NAME_TEXT_ID + i);
        look.gender = values[0];
        look.hairStyle = values[1];
        look.eyeShape = values[2];
        look.mouthShape = values[3];
        look.hairColor = values[4];
        look.skinColor = values[5];
        look.outfitColor = values[6];
        characters[i].isUsed = true;
    }
}

void CharacterManager::Exit() {}

void CharacterManager::ResetCharacterManager() {
    for (unsigned int& slot : currentCharacter) {
        slot = 0;
    }
    for (CharacterSlot& slot : characters) {
        // An empty String, unlike SetUsed(false), which names a cleared slot with text 72000.
        slot.settings.Reset(String());
        slot.career.Reset();
        slot.isUsed = false;
    }
    // Runs after the wipe so that slots 0 to 7 come back predefined and used.
    Init();
}

void CharacterManager::SetCurrentCharacter(unsigned int slot, unsigned int player) {
    // Only the range is checked, so a player can be put on an unused slot.
    if (slot < SLOT_COUNT && player < PLAYER_COUNT) {
        currentCharacter[player] = slot;
    }
}

unsigned int CharacterManager::GetCurrentCharacter(unsigned int player) const {
    return player < PLAYER_COUNT ? currentCharacter[player] : 0;
}

CustomizationOptions& CharacterManager::GetCustomizationOptions(unsigned int slot) {
    // SlotIndex clamps the index, so slot 15 reads slot 11.
    return characters[SlotIndex(slot)].settings;
}

Career& CharacterManager::GetCareer(unsigned int slot) {
    return characters[SlotIndex(slot)].career;
}

void CharacterManager::SetUsed(unsigned int slot, bool used) {
    if (slot >= SLOT_COUNT) {
        return;
    }
    CharacterSlot& character = characters[slot];
    character.isUsed = used;
    // Setting the flag to true keeps the slot's existing look and career.
    if (!used) {
        character.settings.Reset(TextOf(EMPTY_NAME_TEXT_ID));
        character.career.Reset();
    }
}

bool CharacterManager::IsUsed(unsigned int slot) const {
    return slot < SLOT_COUNT && characters[slot].isUsed;
}

void CharacterManager::ProcessLoadSave(SaveGame& save, Slots& slots) {
    // Static over any Slots, so a profile can be read into a scratch array and then committed with
    // SetSlots.
    for (CharacterSlot& slot : slots) {
        save.Update(&slot.isUsed);
        slot.settings.ProcessLoadSave(save);
        slot.career.ProcessLoadSave(save);
    }
}
