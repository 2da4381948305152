#pragma once
#include "Library/Util/ConstCharHashTable.h"

// Walks the occupied slots of a ConstCharHashTable in slot order:
//     for (ConstCharHashTableIter<V> it(table); it.IsValid(); it.Next()) { it.GetElement(); }
// The table must not change during the walk.
template <class V>
class ConstCharHashTableIter {
public:
    explicit ConstCharHashTableIter(const ConstCharHashTable<V>& table) : table(table) { Skip(); }

    bool IsValid() const { return index < table.GetTabSize(); }
    void Next() {
        ++index;
        Skip();
    }
    u32 GetIndex() const { return index; }
    const char* GetKey() const { return table.At(index).key; }
    V GetElement() const { return table.At(index).element; }

private:
    void Skip() {
        while (index < table.GetTabSize() && table.At(index).sourceIndex == ConstCharHashNode<V>::EMPTY) {
            ++index;
        }
    }

    const ConstCharHashTable<V>& table;
    u32 index = 0;
};
