/*
 * Keeps a fixed table of names and their last play times. Set finds the name or places it, and Get
 * answers its time. Once the table is full, a new name takes the slot with the smallest time.
 */
#include "Library/Sound/SoundPlayTimes.h"

#include <cstdio>
#include <cstring>

float SoundPlayTimes::Get(const char* name) const {
    const int found = Find(name);
    return found >= 0 ? entries[found].time : 0.0f;
}

void SoundPlayTimes::Set(const char* name, float time) {
    int index = Find(name);
    if (index < 0) {
        index = Place();
        std::snprintf(entries[index].name, NAME_CAPACITY, "%s", name);
    }
    entries[index].time = time;
}

int SoundPlayTimes::Find(const char* name) const {
    for (int index = 0; index < count; ++index) {
        // Only the first 63 characters are compared, which is all that snprintf keeps in a 64-byte
        // name, so two long names sharing that prefix count as one entry.
        if (std::strncmp(entries[index].name, name, NAME_CAPACITY - 1) == 0) {
            return index;
        }
    }
    return -1;
}

int SoundPlayTimes::Place() {
    if (count < CAPACITY) {
        return count++;
    }
    int oldest = 0;
    for (int index = 1; index < CAPACITY; ++index) {
        if (entries[index].time < entries[oldest].time) {
            oldest = index;
        }
    }
    return oldest;
}
