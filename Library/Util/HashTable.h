#pragma once
#include "Console/os/OSReport.h"
#include "Library/Util/HashNode.h"
#include "Library/Util/HashSlotTable.h"
#include "Library/Util/HashTableIter.h"

#include <type_traits>
#include <vector>

// The name-lookup table of the whole program: a fixed number of slots (a power of two, given
// at construction), open addressing as described in HashSlotTable. Add does not look for an
// equal key: a second Add of a key stores a second entry and lookups find the one met first
// from its home. Iteration runs in slot order.
template <typename K, typename V, typename H>
class HashTable : public HashSlotTable<HashNode<K, V>, K, H> {
    using Base = HashSlotTable<HashNode<K, V>, K, H>;
    friend class HashTableIter<K, V, H>;

public:
    using Iterator = HashTableIter<K, V, H>;

    explicit HashTable(u32 tabSize) : Base(tabSize) {}

    void Add(const K& key, const V& value) {
        HashNode<K, V>& node = this->AcquireSlot(key);
        node.key = key;
        node.element = value;
    }

    bool Contains(const K& key) const { return this->FindIndex(key) != Base::NOT_FOUND; }

    V* Get(const K& key) {
        const u32 index = this->FindIndex(key);
        return index == Base::NOT_FOUND ? nullptr : &this->table[index].element;
    }

    const V* Get(const K& key) const {
        const u32 index = this->FindIndex(key);
        return index == Base::NOT_FOUND ? nullptr : &this->table[index].element;
    }

    // The key must be present; asking for an absent one is a programming error.
    V& operator[](const K& key) {
        V* value = Get(key);
        if (!value) {
            OSReportFatal("Hash table has no entry for the key asked for\n");
        }
        return *value;
    }

    Iterator Find(const K& key) {
        const u32 index = this->FindIndex(key);
        return index == Base::NOT_FOUND ? End() : Iterator(this, static_cast<int>(index));
    }

    // Removing an absent key does nothing. A key that holds text gives it up but keeps its
    // storage for the next entry of the slot.
    void Remove(const K& key) {
        const u32 index = this->FindIndex(key);
        if (index == Base::NOT_FOUND) {
            return;
        }
        if constexpr (std::is_class_v<K> && std::is_assignable_v<K&, const char*>) {
            this->table[index].key = "";
        }
        this->ReleaseSlot(index);
    }

    std::vector<V> GetValueArray() const {
        std::vector<V> values;
        values.reserve(this->size);
        for (u32 i = this->NextOccupied(0); i < this->tabSize; i = this->NextOccupied(i + 1)) {
            values.push_back(this->table[i].element);
        }
        return values;
    }

    Iterator Begin() {
        return Iterator(this, static_cast<int>(this->size == 0 ? this->tabSize : this->NextOccupied(0)));
    }

    Iterator End() { return Iterator(this, static_cast<int>(this->tabSize)); }
};
