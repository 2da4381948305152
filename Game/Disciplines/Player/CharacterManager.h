#pragma once
#include "Library/Util/Singleton.h"

// The character slots the players create and customise. So far each slot holds the text id of
// its default name; the names typed in, the avatar options and the career progress come with
// the game data.
class CharacterManager : public Singleton<CharacterManager> {
public:
    static constexpr int SLOT_COUNT = 8;
    // Slot i is called by the text of this id plus i until a player names it.
    static constexpr int DEFAULT_NAME_TEXT_ID = 71000;

    struct Slot {
        int nameTextId = 0;
        bool isUsed = false;
    };

    // Every slot back to its default name and options.
    void Init();
    // Nothing to take down.
    void Exit();

    // Null for an index out of range.
    const Slot* GetSlot(int index) const;

private:
    friend class Singleton<CharacterManager>;
    CharacterManager() = default;

    Slot slots[SLOT_COUNT];
};
