#pragma once
#include "Library/Util/String.h"

class GrannyAnimation;
class GrannyModel;
class GrannyScene;

// The path rules every loader of stored models and animations shares, below the game's asset
// helpers so that the animation libraries load by the same rules. A null scene stands for the
// runtime's own.
class GrannyAssetLoader {
public:
    // The expanded path with its first "<CP>/" expansion replaced, ignoring case, by the "<PP>/" one.
    static String PlatformPath(const char* fileName);
    // The first animation of the platform folder's file (there is no falling back to the common
    // folder); a file already loaded is shared. A tracker is added to the model when its template
    // lists the animation. Null when the file is missing or holds no animation.
    static GrannyAnimation* LoadAnimation(const char* fileName, GrannyModel* attachToModel, GrannyScene* scene);
};
