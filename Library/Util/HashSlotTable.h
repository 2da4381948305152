#pragma once
#include "Console/os/OSReport.h"
#include "Console/os/OSTypes.h"
#include "Library/Util/HashKeysEqual.h"

// The slot scheme shared by HashTable and HashSet: a fixed array of nodes, linear probing
// from a key's home slot (hash & (tabSize - 1)), and per-home counters instead of tombstones.
// A node records the home of the entry it holds (sourceIndex, 0xFFFF when empty) and how many
// stored entries have it as their home (elementCount). A lookup visits only the slots of its
// own home and stops once it has seen that many, so removals never lengthen later searches.
//
// The table never grows; its owner sizes it for the most entries it will hold. Every walk is
// bounded by tabSize, so a full table can neither hang a lookup nor be overrun by an Add.
template <typename Node, typename K, typename H>
class HashSlotTable {
public:
    static constexpr u32 NOT_FOUND = 0xFFFF;
    static constexpr u16 EMPTY = 0xFFFF;
    // sourceIndex is 16 bits with 0xFFFF reserved, so slot indices stay below it.
    static constexpr u32 MAX_TAB_SIZE = 0x8000;

    explicit HashSlotTable(u32 tabSize) : tabSize(tabSize) {
        if (tabSize == 0 || tabSize > MAX_TAB_SIZE || (tabSize & (tabSize - 1)) != 0) {
            OSReportFatal("Hash table size %u is not a power of two up to %u\n", tabSize,
                          MAX_TAB_SIZE);
        }
        Init();
    }

    ~HashSlotTable() { Exit(); }

    HashSlotTable(const HashSlotTable&) = delete;
    HashSlotTable& operator=(const HashSlotTable&) = delete;

    void Init() {
        Exit();
        table = new Node[tabSize];
    }

    // Destroys the nodes; keys and values that own storage free it.
    void Exit() {
        delete[] table;
        table = nullptr;
        size = 0;
    }

    void Dispose() { Exit(); }

    // Empties every slot. Stored keys and values stay in their nodes until a slot is reused
    // or the table is destroyed.
    void Clear() {
        for (u32 i = 0; i < SlotCount(); ++i) {
            table[i].sourceIndex = EMPTY;
            table[i].elementCount = 0;
        }
        size = 0;
    }

    u32 GetSize() const { return size; }
    u32 GetTabSize() const { return tabSize; }

    u32 GetHome(const K& key) const { return pCalcHash(key) & (tabSize - 1); }

    // The slot holding key among the entries whose home is home, or NOT_FOUND.
    u32 FindIndex(u32 home, const K& key) const {
        if (!table || home >= tabSize) {
            return NOT_FOUND;
        }
        const u32 mask = tabSize - 1;
        const u32 count = table[home].elementCount;
        u32 seen = 0;
        u32 index = home;
        for (u32 step = 0; step < tabSize && seen < count; ++step, index = (index + 1) & mask) {
            if (table[index].sourceIndex != home) {
                continue;
            }
            ++seen;
            if (HashKeysEqual(table[index].key, key)) {
                return index;
            }
        }
        return NOT_FOUND;
    }

    u32 FindIndex(const K& key) const { return FindIndex(GetHome(key), key); }

protected:
    // Claims the first empty slot from the key's home on and counts it for that home. A full
    // table is a sizing error of its owner: reported, never probed endlessly.
    Node& AcquireSlot(const K& key) {
        if (!table) {
            OSReportFatal("Hash table used after Exit\n");
        }
        const u32 home = GetHome(key);
        const u32 mask = tabSize - 1;
        u32 index = home;
        for (u32 step = 0; step < tabSize; ++step, index = (index + 1) & mask) {
            if (table[index].sourceIndex == EMPTY) {
                Node& node = table[index];
                node.sourceIndex = static_cast<u16>(home);
                ++table[home].elementCount;
                ++size;
                return node;
            }
        }
        OSReportFatal("Hash table full: all %u slots are taken\n", tabSize);
    }

    // Frees a slot; the entries around it stay where they are.
    void ReleaseSlot(u32 index) {
        Node& node = table[index];
        --table[node.sourceIndex].elementCount;
        node.sourceIndex = EMPTY;
        --size;
    }

    // The lowest occupied slot at or after index, or tabSize.
    u32 NextOccupied(u32 index) const {
        for (; index < SlotCount(); ++index) {
            if (table[index].sourceIndex != EMPTY) {
                return index;
            }
        }
        return tabSize;
    }

    u32 SlotCount() const { return table ? tabSize : 0; }

    u32 size = 0;
    u32 tabSize;
    Node* table = nullptr;
    H pCalcHash;
};
