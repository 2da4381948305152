#pragma once
#include <filesystem>
#include <string>

class SkiingCharacterController;
class SkiingSettings;

// The slope races' discipline settings on the sample disc ("<CP>\Settings\Skiing.txt" and its
// twins, the casts of the race state): the discipline-wide settings and the rider controller with its
// contact points and its ten tuning sets for the remote and for the board.
class SampleSkiingSettings {
public:
    static constexpr const char* FILE = "common/Settings/Skiing.txt";
    // The race state's cast by the discipline of the race: skiing, snowboarding, the sled race
    // and the tube race ("<CP>\Settings\<cast>.txt"), all of them this file.
    static constexpr const char* CAST_NAMES[] = {"Skiing", "Snowboarding", "Sledding", "Tuberacing"};
    // The race state's cast members.
    static constexpr const char* SETTINGS_MEMBER = "Settings";
    static constexpr const char* CONTROLLER_MEMBER = "CharacterController";
    // The rider's two terrain contacts, ahead of and behind its feet.
    static constexpr float CONTACT_REACH = 0.6f;

    // The sample's values in the settings and the controller.
    static void Fill(SkiingSettings& settings, SkiingCharacterController& controller);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
