#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"

#include <filesystem>
#include <string>

// The curlers on the sample disc: their character set (the broom as gear) and the two
// animation libraries "curling1.xml" (thrower and near sweepers) and "curling3.xml" (the far
// ones) with Idle, the thrower's Prepare and Shoot (the stone leaves the hand at the sync
// point "ReleaseStone"), and the sweepers' four-part "BrushGroup": sweeping fast, sweeping
// slow, running fast, running slow. The clips are short generated motions of the sample
// character.
class SampleCurlingAnimations {
public:
    static constexpr const char* FOLDER = "Curling";
    static constexpr const char* OUTFIT_KIND = "Curler";
    static constexpr const char* BROOM = "BroomShape";
    static constexpr const char* LIBRARY_NEAR = "common/Characters/Libraries/curling1.xml";
    static constexpr const char* LIBRARY_FAR = "common/Characters/Libraries/curling3.xml";
    static constexpr const char* CLIP_FOLDER = "wii/Characters/Animations/Curling/";
    static constexpr const char* RELEASE_SYNC = "ReleaseStone";
    static constexpr float PREPARE_DURATION = 1.0f;
    static constexpr float SHOOT_DURATION = 1.5f;
    static constexpr float RELEASE_TIME = 0.9f;
    static constexpr float BRUSH_DURATION = 0.5f;
    static constexpr int BRUSH_PARTS = 4;

    // One library; both list the same sequences.
    static bool Library(std::string& document, std::string& error);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
