#pragma once
#include "Library/Util/String.h"

class GrannyModel;

// A timed event inside an animation: transitions synchronise on the "animSync" ones, the
// game's listeners react to the others.
class AnimationSyncPoint {
public:
    enum Type {
        ASPT_ANIMATION_SYNC = 0,
        ASPT_SOUND_EVENT = 1,
        ASPT_FINISH_SPECIAL_ANIMATION = 2,
        ASPT_HITBALL_EVENT = 3,
        ASPT_UNKNOWN = 4
    };

    AnimationSyncPoint(Type type, float time, const String& parameter, const String& data)
        : type(type), time(time), parameter(parameter), data(data) {}

    // The type a library file's text names; ASPT_UNKNOWN for any other text.
    static Type TypeFromText(const char* text);

    Type GetType() const { return type; }
    float GetTime() const { return time; }
    const String& GetParameter() const { return parameter; }
    const String& GetData() const { return data; }

private:
    Type type;
    float time;
    String parameter;
    String data;
};

// Handed to the sync listeners with each sync point: the model the animation last played on.
struct AnimationSyncPointInfo {
    GrannyModel* model = nullptr;
};
