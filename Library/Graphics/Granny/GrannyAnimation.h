#pragma once
#include "Library/Base/Object.h"
#include "Library/Gr2Reader/Gr2Structures.h"

// One stored animation; its name is the name of the file it came from.
class GrannyAnimation : public Object {
public:
    explicit GrannyAnimation(const Gr2Animation* animation) : grannyAnimation(animation) {}
    GrannyAnimation(const GrannyAnimation&) = delete;
    GrannyAnimation& operator=(const GrannyAnimation&) = delete;

    const Gr2Animation* GetGrannyAnimation() const { return grannyAnimation; }
    float GetDuration() const;
    int GetTrackGroupCount() const;
    const char* GetTrackGroupName(int i) const;
    // The index of the track group named after the model (ignoring case), -1 when none.
    int FindTrackGroup(const char* modelName) const;
    bool isDelta = false;

private:
    const Gr2Animation* grannyAnimation;
};
