/*
 * Reads an animation's duration and track groups from its stored record. It answers 0, null or -1
 * when the record, the index or the group is missing.
 */
#include "Library/Graphics/Granny/GrannyAnimation.h"

#include <strings.h>

float GrannyAnimation::GetDuration() const {
    if (grannyAnimation == nullptr) {
        return 0.0f;
    }
    const Gr2Animation stored = *grannyAnimation;
    return stored.Duration;
}

int GrannyAnimation::GetTrackGroupCount() const {
    if (grannyAnimation == nullptr) {
        return 0;
    }
    const Gr2Animation stored = *grannyAnimation;
    // A negative stored count is read as no groups, which also bounds GetTrackGroupName's index
    // check.
    return stored.TrackGroups.Count > 0 ? stored.TrackGroups.Count : 0;
}

const char* GrannyAnimation::GetTrackGroupName(int i) const {
    if (i < 0 || i >= GetTrackGroupCount()) {
        return nullptr;
    }
    const Gr2Animation stored = *grannyAnimation;
    const Gr2TrackGroup* group = stored.TrackGroups.Items[i];
    if (group == nullptr) {
        return nullptr;
    }
    const Gr2TrackGroup g = *group;
    return g.Name;
}

int GrannyAnimation::FindTrackGroup(const char* modelName) const {
    // A null name finds nothing; the first group that matches, ignoring case, wins.
    for (int i = 0; i < GetTrackGroupCount() && modelName != nullptr; ++i) {
        const char* name = GetTrackGroupName(i);
        if (name != nullptr && strcasecmp(name, modelName) == 0) {
            return i;
        }
    }
    return -1;
}
