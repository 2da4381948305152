#pragma once
#include "Library/Util/ConstCharHashNode.h"

#include <cstring>
#include <memory>

// An open-addressing table keyed by zero-terminated strings it does not copy: each key points
// at the registered object's own name, so registering allocates nothing per entry. An entry
// goes to the first empty slot from its home slot on; its home counts the entries it homes,
// so a search visits at most that many of them, and a removal moves no other entry.
//
// The slot count is a power of two below 0xFFFF (a slot index fits the 16-bit home field,
// whose 0xFFFF means empty). A full table refuses an addition rather than scanning forever.
template <class V>
class ConstCharHashTable {
public:
    using Node = ConstCharHashNode<V>;
    static constexpr u32 NOT_FOUND = 0xFFFF;
    static constexpr u32 MAX_SLOTS = 0x8000;

    // slots is raised to a power of two, at least 1 and at most MAX_SLOTS.
    explicit ConstCharHashTable(u32 slots) : tabSize(SlotCount(slots)), table(new Node[tabSize]) {}
    ConstCharHashTable(const ConstCharHashTable&) = delete;
    ConstCharHashTable& operator=(const ConstCharHashTable&) = delete;

    // h = h x 33 + c from 5381 over the key's bytes taken as signed, in 32 bits.
    static u32 Hash(const char* key) {
        u32 h = 5381;
        for (const char* c = key; *c != '\0'; ++c) {
            h = h * 33u + u32(s32(static_cast<signed char>(*c)));
        }
        return h;
    }

    u32 HomeOf(const char* key) const { return Hash(key) & (tabSize - 1); }

    // The slot holding the key (compared byte by byte), or NOT_FOUND; a null key is never found.
    u32 Find(const char* key) const {
        if (key == nullptr) {
            return NOT_FOUND;
        }
        const u32 home = HomeOf(key);
        u32 slot = home;
        u32 steps = 0;
        for (u32 seen = 0; seen < table[home].elementCount; ++seen) {
            // The next entry of this home, at most one lap away.
            while (table[slot].sourceIndex != home) {
                if (++steps >= tabSize) {
                    return NOT_FOUND;
                }
                slot = Next(slot);
            }
            if (std::strcmp(table[slot].key, key) == 0) {
                return slot;
            }
            slot = Next(slot);
            ++steps;
        }
        return NOT_FOUND;
    }

    // Stores the entry in the first empty slot from its home on, without looking for an equal
    // key. False (nothing stored) for a null key or a full table.
    bool Add(const char* key, V element) {
        if (key == nullptr || size >= tabSize) {
            return false;
        }
        const u32 home = HomeOf(key);
        u32 slot = home;
        while (table[slot].sourceIndex != Node::EMPTY) {
            slot = Next(slot);
        }
        ++size;
        ++table[home].elementCount;
        table[slot].sourceIndex = u16(home);
        table[slot].key = key;
        table[slot].element = element;
        return true;
    }

    // Empties an occupied slot; other entries stay where they are.
    void Remove(u32 slot) {
        if (slot >= tabSize || table[slot].sourceIndex == Node::EMPTY) {
            return;
        }
        --table[table[slot].sourceIndex].elementCount;
        table[slot].sourceIndex = Node::EMPTY;
        table[slot].key = nullptr;
        table[slot].element = V{};
        --size;
    }

    // Every slot empty, no entry counted.
    void Clear() {
        for (u32 slot = 0; slot < tabSize; ++slot) {
            table[slot] = Node{};
        }
        size = 0;
    }

    u32 GetSize() const { return size; }
    u32 GetTabSize() const { return tabSize; }
    // The slot's node; slot must lie below GetTabSize().
    const Node& At(u32 slot) const { return table[slot]; }

private:
    static u32 SlotCount(u32 wanted) {
        u32 slots = 1;
        while (slots < wanted && slots < MAX_SLOTS) {
            slots *= 2;
        }
        return slots;
    }
    u32 Next(u32 slot) const { return (slot + 1) & (tabSize - 1); }

    u32 size = 0;
    u32 tabSize;
    std::unique_ptr<Node[]> table;
};
