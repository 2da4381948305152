#pragma once
#include <array>

// When each name played through the random variants last played, for the interval the next
// play of the name must wait. The table is fixed: the first crash, cheer or pole hit of a race
// takes nothing from the heaps, as a table of strings would, one node and one name each. Names
// are told apart by their first NAME_CAPACITY - 1 characters.
class SoundPlayTimes {
public:
    // More names than the game plays at random in one run; when full, the name played longest
    // ago gives its place, its interval long over.
    static constexpr int CAPACITY = 64;
    static constexpr int NAME_CAPACITY = 64;

    // The time the name last played; 0 for a name not played since the table was cleared.
    float Get(const char* name) const;
    void Set(const char* name, float time);
    void Clear() { count = 0; }
    int GetCount() const { return count; }

private:
    struct Entry {
        char name[NAME_CAPACITY];
        float time;
    };

    // The entry's index, -1 for a name not in the table.
    int Find(const char* name) const;
    // The entry a new name takes: the next free one, else the one played longest ago.
    int Place();

    std::array<Entry, CAPACITY> entries{};
    int count = 0;
};
