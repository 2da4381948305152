/*
 * Maps a sync point's type text from a library file to its enum value by its position in the name
 * table.
 */
#include "Library/AnimationSystem/AnimationSyncPoint.h"

#include <cstring>

AnimationSyncPoint::Type AnimationSyncPoint::TypeFromText(const char* text) {
    static const char* const names[] = {"animSync", "soundEvent", "finishSpecialAnimation", "hitBallEvent"};
    // Table order follows the enum, so "soundEvent" at index 1 gives ASPT_SOUND_EVENT, and null
    // text gives ASPT_UNKNOWN.
    for (int i = 0; i < 4; ++i) {
        if (text != nullptr && std::strcmp(text, names[i]) == 0) {
            return static_cast<Type>(i);
        }
    }
    return ASPT_UNKNOWN;
}
