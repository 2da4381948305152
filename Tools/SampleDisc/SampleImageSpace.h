#pragma once

class TextSettingsWriter;

// The image-space effects' settings on the sample disc. Reading them is what stills the effects'
// faders: a level without its block keeps the motion blur at full (each frame only the last one
// again) and the shake at full, which freezes and smears the picture of a discipline that never
// drives them itself. Every level carries the local block, the global settings the global one.
class SampleImageSpace {
public:
    // The level's bloom (none) under the member name the world gives the local parameters.
    static void AddLevelParametersTo(TextSettingsWriter& writer);
    // No shake unless a discipline asks for it, under the global parameters' member name.
    static void AddGlobalParametersTo(TextSettingsWriter& writer);
};
