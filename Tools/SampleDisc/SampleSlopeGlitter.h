#pragma once
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>

class GlitterFx;
class TextSettingsWriter;

// The slope races' snow glitter on the sample disc: a small soft sparkle and the two glitter
// effects (slow and fast) of the race's cast, which scatter it thinly ahead of the rider. Left
// unread, the effects have no picture and draw their sparkles as large white quads.
class SampleSlopeGlitter {
public:
    // Where the glitter looks for its picture by default ("<CP>\Misc\<TP>\Snowsparks.tga").
    static constexpr const char* TEXTURE_TGA = "common/Misc/Textures/Snowsparks.tga";
    static constexpr const char* SLOW_MEMBER = "GlitterFx";
    static constexpr const char* FAST_MEMBER = "GlitterFxFast";
    // Half the edge of a sparkle, in level units: a glint on the snow, not a sheet over it.
    static constexpr float SPARKLE_SIZE = 0.12f;

    static SampleTextures::Picture Sparkle();
    // The two effects' settings; fast is the one shown at speed.
    static void Fill(GlitterFx& glitter, bool fast);
    static void AddTo(TextSettingsWriter& writer);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
