#pragma once
#include "Library/Util/HashSetNode.h"
#include "Library/Util/HashSlotTable.h"

// A set with the slot scheme of HashSlotTable; the interned-string table is one. Like
// HashTable::Add, Add does not look for an equal key first (callers ask Get).
template <typename K, typename H>
class HashSet : public HashSlotTable<HashSetNode<K>, K, H> {
    using Base = HashSlotTable<HashSetNode<K>, K, H>;

public:
    explicit HashSet(u32 tabSize) : Base(tabSize) {}

    // Stores key and returns its node.
    HashSetNode<K>* Add(const K& key) {
        HashSetNode<K>& node = this->AcquireSlot(key);
        node.key = key;
        return &node;
    }

    HashSetNode<K>* Get(const K& key) {
        const u32 index = this->FindIndex(key);
        return index == Base::NOT_FOUND ? nullptr : &this->table[index];
    }
};
