#include "Game/Disciplines/Player/CharacterManager.h"

void CharacterManager::Init() {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        slots[i] = Slot{DEFAULT_NAME_TEXT_ID + i, false};
    }
}

void CharacterManager::Exit() {}

const CharacterManager::Slot* CharacterManager::GetSlot(int index) const {
    return index >= 0 && index < SLOT_COUNT ? &slots[index] : nullptr;
}
