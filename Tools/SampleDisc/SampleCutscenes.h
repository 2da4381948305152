#pragma once
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>

// The sample level's cutscenes, in the settings of every event (a race on the sample level may
// stand for any of them): before the race the camera "PreRaceCamera" glides down to the start
// while a title card fades in and out to a chime, and a white flash leads into the race; after
// it "PostRaceCamera" looks back up the slope from the finish while the player shows the mood
// of the result.
class SampleCutscenes {
public:
    static constexpr const char* TITLE_CARD = "common/Disciplines/Textures/title_card.TGA";
    static constexpr const char* TITLE_CARD_SETTING = "<CP>/Disciplines/Textures/title_card.TGA";
    // Seconds until the pre-race cutscene's end.
    static constexpr float PRE_RACE_LENGTH = 4.5f;

    // The event settings text: the two camera elements and the two cutscenes.
    static std::string EventSettings();
    // A card of two tones of blue with a white frame and a white stripe.
    static SampleTextures::Picture TitleCard();
    static bool Write(const std::filesystem::path& root, std::string& error);
};
