/*
 * Holds the scramble key as a serialized setting and hands out the key that saving and loading
 * should use.
 */
#include "Game/SaveGame/SaveGameSettings.h"

#include "Game/SaveGame/SaveGame.h"
#include "Library/Serialization/Serializer.h"

SaveGameSettings::SaveGameSettings() : scrambleKey(SaveGame::MAGIC_KEY) {}

SaveGameSettings::~SaveGameSettings() = default;

void SaveGameSettings::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("SaveGameSettings", name);
    serializer->Update("scrambleKey", scrambleKey);
    serializer->SectionEnd();
}

const char* SaveGameSettings::GetScrambleKey() const {
    return scrambleKey.IsEmpty() ? SaveGame::MAGIC_KEY : scrambleKey.c_str();
}
