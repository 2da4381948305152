/*
 * Iterator over a HashTable that keeps the table pointer and a slot index. Reading the key or
 * value goes straight to that slot of the table's array. Advancing asks the table for the next
 * occupied slot after the current one.
 */
#pragma once
#include "Console/os/OSTypes.h"

template <typename K, typename V, typename H>
class HashTable;

// Walks a HashTable's occupied slots in slot order; index tabSize is the end.
template <typename K, typename V, typename H>
class HashTableIter {
public:
    HashTableIter(HashTable<K, V, H>* table, int index) : table(table), index(index) {}

    const K& GetKey() const { return table->table[index].key; }
    V& GetValue() const { return table->table[index].element; }
    int GetIndex() const { return index; }

    HashTableIter& operator++() {
        // The search starts one slot past the current index, so the slot just visited is never
        // returned again.
        index = static_cast<int>(table->NextOccupied(static_cast<u32>(index) + 1));
        return *this;
    }

    HashTableIter operator++(int) {
        HashTableIter previous = *this;
        ++*this;
        return previous;
    }

    bool operator==(const HashTableIter& other) const {
        // Iterators over different tables never compare equal, even when their indices match.
        return table == other.table && index == other.index;
    }

private:
    HashTable<K, V, H>* table;
    int index;
};
