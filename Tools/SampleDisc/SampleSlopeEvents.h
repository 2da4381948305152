#pragma once
#include "Library/CompetitionType.h"
#include "Library/Math/Vector3.h"
#include "Tools/SampleDisc/SampleCutscenes.h"
#include "Tools/SampleDisc/SampleRunBend.h"

#include <filesystem>
#include <string>
#include <vector>

class DisciplineEvent;

// The slope races' events on the sample disc: for every event of the eight slope competitions
// in the event table, its settings ("<CP>\Disciplines\<discipline>\<event>.txt") with the
// cutscenes, the course (gates, the course, crash, follow and map splines), the race's
// tuning, the bounce table, the light, and the course's own elements: a ramp with its jump
// trigger (the kind the family's riders take; on the skiers' run on the line, on the
// boarders' and the sleds' beside it), a boost pickup, a crash trigger over the landing, an ice patch, side walls along the
// straight top of the run (in the tube race along the whole run, for the tube to bounce off), an obstacle and the crates its own layout stands on the run's centre
// line. All of them race down a long run below the sample slope, each on the run of the family
// its level belongs to (the skiers', the boarders' or the sleds'), which bends its own way: the
// gates, the crates and the course's splines follow its centre line, and a course on the
// boarders' mirrored run is laid out mirrored. The levels the table names for them are those
// runs under their names.
class SampleSlopeEvents {
public:
    // The shape of a competition's course: how many gates (the last is the finish), how far
    // apart each gate's poles stand and how far the gates swing out from the run's centre line.
    // Every gate but the finish lies wholly to one side of the centre line, so a rider who
    // does not steer passes beside it.
    struct Layout {
        int gates;
        float gateSize;
        float swing;
        int penaltyTimePerGate;
        // The rider's sphere against obstacles and pickups.
        float playerRadius;
        // Every so many gates (from the second on) a crate stands on the run's centre line
        // level with the gate, inside the turn: the racing line passes it at the gate, a rider
        // running down the middle hits it. 0: none.
        int crateEvery;
        // The run the course lies on.
        const SampleRunBend* bend;
    };

    static constexpr const char* ICE_TEXTURE_SETTING = "<CP>/Disciplines/Textures/ice_patch.tga";
    static constexpr const char* ICE_TEXTURE_FILE = "common/Disciplines/Textures/ice_patch.tga";
    static constexpr float WALL_HALF_WIDTH = 13.0f;
    // The first gate and the finish, down the slope: the gates begin below the course's
    // features near the start (the ramp, the boost, the crate), where the rider runs at an
    // even speed.
    static constexpr float FIRST_GATE_Z = 100.0f;
    static constexpr float FINISH_Z = 1000.0f;
    // The course's own features, down the fall line.
    static constexpr float RAMP_Z = -30.0f;
    // How far beside the run's centre line the ramp stands on the sleds' courses.
    static constexpr float SLED_RAMP_ASIDE = 5.0f;
    // How far beside the centre line the boarders' run has its kicker.
    static constexpr float BOARD_RAMP_ASIDE = 7.0f;
    static constexpr float BOOST_Z = -8.0f;
    static constexpr float OBSTACLE_X = 4.5f;
    static constexpr float OBSTACLE_Z = 6.0f;

    // Whether the race state runs the competition.
    static bool IsSlopeRace(CompetitionType competition);
    // The run of the event's level, and the event's course on it.
    static const SampleRunBend& BendOf(const DisciplineEvent& event);
    static Layout LayoutOf(CompetitionType competition, const SampleRunBend& bend);
    static Layout LayoutOf(const DisciplineEvent& event);
    // How far the ramp stands across from the centre line of the competition's course on the
    // run (+x, to the right of the rider going down).
    static float RampAcross(CompetitionType competition, const SampleRunBend& bend);
    // Gate i's centre on the snow, across from the run's centre line.
    static Vector3 GateCentre(const Layout& layout, int gate);
    // The racing line: from the start through every gate's centre to below the finish.
    static std::vector<Vector3> RacingLine(const Layout& layout);
    // After the race the rider stands on the run's middle this far below the finish line, and
    // the camera this far further down: near enough that the figure fills a quarter of the
    // picture's height.
    static constexpr float RIDER_STAND_BELOW_FINISH = 18.0f;
    static constexpr float RIDER_SHOT_DISTANCE = 12.0f;
    // Where the cameras before and after the race fly and look: down to the start, and
    // below the finish looking back up at the rider, whom the post-race cutscene stands there.
    static SampleCutscenes::Shots RaceShots(const SampleRunBend& bend);
    // Where the crates of the course stand on the run's centre line, each on the snow.
    static std::vector<Vector3> CentreLineCrates(const Layout& layout);
    // The event's settings file under the disc's root, and its text.
    static std::filesystem::path EventFile(const DisciplineEvent& event);
    static std::string EventSettings(const DisciplineEvent& event);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
