#pragma once
#include <filesystem>
#include <string>

class MotionBlurSettings;
class SkiingCharacterController;
class SkiingSettings;

// The slope races' discipline settings on the sample disc ("<CP>\Settings\Skiing.txt" and its
// twins, the casts of the race state): the discipline-wide settings and the rider controller with its
// contact points and its ten tuning sets for the remote and for the board.
class SampleSkiingSettings {
public:
    static constexpr const char* FILE = "common/Settings/Skiing.txt";
    // The race state's cast by the discipline of the race: skiing, snowboarding, the sled race
    // and the tube race ("<CP>\Settings\<cast>.txt"): the same settings and tuning in each,
    // with the section and the effects of its own rider.
    static constexpr const char* CAST_NAMES[] = {"Skiing", "Snowboarding", "Sledding", "Tuberacing"};
    // The race state's cast members.
    static constexpr const char* SETTINGS_MEMBER = "Settings";
    static constexpr const char* CONTROLLER_MEMBER = "CharacterController";
    static constexpr const char* BLUR_MEMBER = "MotionBlurSettings";
    // The blur's speeds are the race's blur speed: 1.5 times the rider's speed.
    static constexpr float BLUR_FROM_SPEED = 30.0f;
    static constexpr float BLUR_FULL_SPEED = 90.0f;
    static constexpr float BLUR_TOP_STRENGTH = 0.35f;
    static constexpr float BLUR_BOOST_STRENGTH = 0.5f;
    // The rider's two terrain contacts, ahead of and behind its feet.
    static constexpr float CONTACT_REACH = 0.6f;

    // The sample's values in the settings and the controller.
    static void Fill(SkiingSettings& settings, SkiingCharacterController& controller);
    // The race's motion blur.
    static void FillBlur(MotionBlurSettings& blur);
    // The text of a race's cast file: the shared settings and tuning, and the effects of the
    // discipline's rider.
    static std::string Text(const std::string& cast);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
