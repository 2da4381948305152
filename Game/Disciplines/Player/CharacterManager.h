#pragma once
#include "Game/Disciplines/Player/Career.h"
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Library/Util/Singleton.h"

#include <array>

class SaveGame;

// The twelve character slots of the profile, each with a look, its career progress and a used
// flag, and the slot each of the four players plays with. Eight slots come with predefined
// characters; the profile saves them all.
class CharacterManager : public Singleton<CharacterManager> {
public:
    static constexpr int SLOT_COUNT = 12;
    static constexpr int PREDEFINED_COUNT = 8;
    static constexpr int PLAYER_COUNT = 4;
    // A predefined character i is called by the text of this id plus i until a player renames it.
    // The names have a range of their own: the texts from 71000 on caption the system message's
    // buttons, and the first four characters would be called "OK", "Cancel", "Yes" and "No".
    static constexpr int DEFAULT_NAME_TEXT_ID = 71100;
    // A cleared slot's name.
    static constexpr int EMPTY_NAME_TEXT_ID = 72000;

    struct CharacterSlot {
        CustomizationOptions settings;
        Career career;
        bool isUsed = false;
    };
    using Slots = std::array<CharacterSlot, SLOT_COUNT>;

    // The predefined characters into slots 0 to 7, each used.
    void Init();
    // Nothing to take down.
    void Exit();
    // Every player on slot 0, every slot empty (no name, all choices 0, no career, unused),
    // then Init: the profile's reset.
    void ResetCharacterManager();

    // Slot and player indices out of range change nothing; reading one gives slot 0 (or the
    // last slot's data for a slot index past the end).
    void SetCurrentCharacter(unsigned int slot, unsigned int player);
    unsigned int GetCurrentCharacter(unsigned int player) const;
    CustomizationOptions& GetCustomizationOptions(unsigned int slot);
    Career& GetCareer(unsigned int slot);
    // Clearing the flag also resets the look, with the name of text 72000, and the career.
    void SetUsed(unsigned int slot, bool used);
    bool IsUsed(unsigned int slot) const;

    const Slots& GetSlots() const { return characters; }
    // Takes over slots read elsewhere (a profile read into scratch objects, committed only
    // once the whole read succeeded).
    void SetSlots(const Slots& slots) { characters = slots; }

    // Per slot: the used flag, the look, the career.
    void ProcessLoadSave(SaveGame& save) { ProcessLoadSave(save, characters); }
    static void ProcessLoadSave(SaveGame& save, Slots& slots);

private:
    friend class Singleton<CharacterManager>;
    CharacterManager() = default;

    static unsigned int SlotIndex(unsigned int slot) { return slot < SLOT_COUNT ? slot : SLOT_COUNT - 1; }

    Slots characters;
    unsigned int currentCharacter[PLAYER_COUNT] = {0, 0, 0, 0};
};
