#pragma once
#include "Tools/SampleDisc/SampleCharacterSet.h"

#include <filesystem>
#include <string>

// The biathletes on the sample disc: their character set (rifle, skis and poles as gear) and
// the animation library "biathlon.xml" with every clip the skier plays, generated motions of
// the sample character: the kick strokes from side to side (the legs scissor, the arms swing
// against them), the waits and the ways back to idle, the tuck with its slow, fast and
// off-balance poses gathered in the group "DownHill", the falls, the finish and the rifle
// taken up and put away.
class SampleBiathlonAnimations {
public:
    static constexpr const char* FOLDER = "Biathlon";
    static constexpr const char* OUTFIT_KIND = "Biathlete";
    static constexpr const char* LIBRARY = "common/Characters/Libraries/biathlon.xml";
    static constexpr const char* CLIP_FOLDER = "wii/Characters/Animations/Biathlon/";
    static constexpr const char* GROUP = "DownHill";
    // A stroke from one side to the other, or from idle to a side.
    static constexpr float STROKE_DURATION = 0.5f;
    // A wait at a side and the way from a side back to idle.
    static constexpr float WAIT_DURATION = 0.4f;
    static constexpr float SLAM_DURATION = 1.2f;
    static constexpr float SHOULDER_DURATION = 0.8f;

    static SampleCharacterSet::Set CharacterSet();
    static bool Library(std::string& document, std::string& error);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
