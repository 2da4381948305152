#pragma once
#include "Library/CompetitionType.h"
#include "Tools/SampleDisc/SampleCutscenes.h"

#include <filesystem>
#include <string>

// The freestyle jump competitions on the sample disc: for the skiing and the snowboarding
// freestyle event, the event's settings ("<CP>\Disciplines\<discipline>\<event>.txt": the
// cutscenes, the two lights and the kicker on the in-run), the level under the event's name
// (the sample slope, whose fall line is the in-run), the discipline casts "FreeStyleSkiing"
// and "FreeStyleSnowboarding" with the "FreeStyleSettings" tuning, and the menu
// "AButtonMenu" that waits for button A between the rounds. The riders' libraries, texts and
// sounds have files of their own.
class SampleFreeStyle {
public:
    static constexpr const char* A_BUTTON_MENU = "AButtonMenu";
    // Where the in-run starts, uphill of the level's origin, so that the landing lies well inside
    // the slope with snow beyond it; the kicker's foot and lip along the in-run (world +z).
    static constexpr float IN_RUN_START_Z = -12.0f;
    static constexpr float KICKER_FOOT_Z = IN_RUN_START_Z + 24.0f;
    static constexpr float KICKER_LIP_Z = IN_RUN_START_Z + 30.0f;
    // Where the short and the long airs come down, and how far a landing rider runs out after.
    static constexpr float SHORT_LANDING_Z = IN_RUN_START_Z + 42.0f;
    static constexpr float LONG_LANDING_Z = IN_RUN_START_Z + 52.0f;
    static constexpr float RUN_OUT = 6.0f;
    // Where a rider comes to rest after a jump, on the in-run's line (x 0): run out past the lip
    // from a failed take-off, or from a short or a long air run out after a landing or half as
    // far after a crash; a crashed or failed rider lies on the snow along the line.
    struct Rest {
        float z;
        bool lying;
    };
    static constexpr Rest RESTS[] = {{KICKER_LIP_Z + RUN_OUT, true},
                                     {SHORT_LANDING_Z + RUN_OUT / 2.0f, true},
                                     {SHORT_LANDING_Z + RUN_OUT, false},
                                     {LONG_LANDING_Z + RUN_OUT / 2.0f, true},
                                     {LONG_LANDING_Z + RUN_OUT, false}};
    // The post-race camera's vertical field of view: narrower than the race's, so that the
    // rider seen across the landing is not lost in it.
    static constexpr float POST_RACE_FIELD_OF_VIEW = 0.52f;
    // The round's points for a completed animated trick and per pose tick: the tuning the
    // competitions are played with.
    static constexpr float TRICK_POINTS = 150.0f;
    static constexpr float POSE_POINTS_PER_TICK = 10.0f;

    // Whether the freestyle state runs the competition.
    static bool IsFreeStyle(CompetitionType competition);
    // The discipline cast's file below the disc root.
    static std::string CastFile(CompetitionType competition);
    // The cast's "FreeStyleSettings" section.
    static std::string SettingsText();
    // The cutscene cameras: before the jumps the camera glides from beside the landing, where
    // it sees the kicker, up beside the in-run to behind the rider at its top, looking down the
    // in-run at the kicker as the jumps' own camera does; after them it stands low beside the
    // foot of the landing and looks back up it, where every resting place of a rider lies.
    static SampleCutscenes::Shots CutsceneShots();
    static std::string EventSettings();
    static std::string AButtonMenu();
    static bool Write(const std::filesystem::path& root, std::string& error);
};
