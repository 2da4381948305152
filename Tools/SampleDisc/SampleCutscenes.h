#pragma once
#include "Library/Math/Vector3.h"
#include "Tools/SampleDisc/SampleTextures.h"

class DisciplineEvent;
class TextSettingsWriter;

#include <filesystem>
#include <string>
#include <vector>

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
    // Seconds of the camera's glide after the race.
    static constexpr float POST_RACE_GLIDE = 8.0f;

    // One action of a cutscene's settings: its type, its section and its keys.
    struct Action {
        int type;
        const char* section;
        std::string keys;
    };
    // A camera element gliding once along eye points while it looks along target points, with
    // that vertical field of view (radians; 0 keeps the camera element's own).
    static void AddCamera(TextSettingsWriter& writer, const char* name, const std::vector<Vector3>& eye,
                          const std::vector<Vector3>& target, float seconds, float fieldOfView = 0.0f);
    // An action's keys: its start time, then the rest.
    static std::string Keys(float start, const std::string& rest);
    // A cutscene's settings object as the cutscene reads it: each action a type and a section.
    static std::string Block(const char* name, const std::vector<Action>& actions);

    // Where the two cameras fly and look: before the race down to the start, after it about
    // the finish.
    struct Shots {
        std::vector<Vector3> preEye;
        std::vector<Vector3> preTarget;
        std::vector<Vector3> postEye;
        std::vector<Vector3> postTarget;
        // Whether the post-race cutscene stands the rider on the snow at `riderStand`, turned
        // by `riderHeading` (radians about y; 0 leaves the figure's front facing +z) towards the
        // camera; otherwise the rider stays where the race left it.
        bool placeRider = false;
        Vector3 riderStand{};
        float riderHeading = 0.0f;
        // Where the post-race cutscene stands the player's sweepers ("Sweeper1", "Sweeper2"),
        // turned as the rider; none: they stay where they are.
        std::vector<Vector3> sweeperStands{};
        // The post-race camera's vertical field of view (radians); 0 keeps the camera's own.
        float postFieldOfView = 0.0f;
    };
    // The sample slope's start and finish.
    static Shots SlopeShots();
    // The event settings text: the two camera elements and the two cutscenes.
    static std::string EventSettings(const Shots& shots = SlopeShots());
    // A card of two tones of blue with a white frame and a white stripe.
    // False with error set when the card's text cannot be drawn.
    static bool TitleCard(SampleTextures::Picture& picture, std::string& error);
    static bool Write(const std::filesystem::path& root, std::string& error);
    // The event's file (named by the event's short name) after this writer's cameras and
    // cutscenes: the discipline's own elements join them.
    static bool AppendToEventFile(const std::filesystem::path& root, const DisciplineEvent& event,
                                  const std::string& text, std::string& error);
    // The same for the file of each event of the discipline.
    static bool AppendToEventFiles(const std::filesystem::path& root, int disciplineType, const std::string& text,
                                   std::string& error);
};
