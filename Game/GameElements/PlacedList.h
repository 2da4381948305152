#pragma once
#include "Library/Debug/Debug.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// The count of a list placed in the editor (copies of a prop collection, spectators of a
// group), as settings files carry it. A larger count read grows the list; a smaller one
// leaves the entries beyond it alone, and only that many are serialised. A count beyond the
// bound, or below 0, is damage: it is cut, with a warning naming the file, rather than believed.
class PlacedList {
public:
    // How many entries follow in the file.
    template <typename T>
    static size_t SerializeCount(Serializer* serializer, const char* key, std::vector<T>& list, int bound,
                                 const char* owner) {
        int count = static_cast<int>(list.size());
        serializer->Hint("hide", "");
        serializer->Update(key, &count);
        if (count > bound) {
            Warning("%s of '%s': \"%s\" %d entries are more than %d; the rest are ignored\n", owner,
                    serializer->GetSourceName().c_str(), key, count, bound);
            count = bound;
        } else if (count < 0) {
            Warning("%s of '%s': \"%s\" %d entries is no count; the list keeps its %d\n", owner,
                    serializer->GetSourceName().c_str(), key, count, static_cast<int>(list.size()));
            count = 0;
        }
        const size_t wanted = static_cast<size_t>(std::max(count, 0));
        if (wanted > list.size()) {
            serializer->Hint("changed", "");
            list.resize(wanted);
        }
        return wanted;
    }
};
