#pragma once

#include <vector>

class BaseCharacter;
class Cast;
class EditableSpline;
class Level;
class Vector3;

// A race that could never be run to its finish is not started: the files every race stands on
// (the level's settings and its collision mesh, a rider's skeleton and animation library),
// damaged or missing, stop the game on the fatal error screen naming the file, as the console
// stops on a disc it cannot read, rather than leaving the player in a race whose clock runs for
// ever. Each discipline adds the checks of its own event file (a course, a track) through Stop.
class RaceFiles {
public:
    // The event file's name as the reports give it; empty for a state started without an event.
    static const char* EventFile(const Cast* eventCast);
    // The rider stands on the collision mesh that the level's settings name.
    static void RequireGround(const Level* level);
    // The mesh gives ground that faces up under each of the points (a race's start and its
    // line): one whose triangles have no area, that lies far off or is turned on its side holds
    // the rider at the start for ever, though the file reads well.
    static void RequireGroundUnder(const Level* level, const std::vector<Vector3>& points);
    // The points of a course line, which the rider is guided along.
    static std::vector<Vector3> LinePoints(const EditableSpline* line);
    // A line the file's end cut short keeps the points it held, but it is not the disc's
    // course: a race on it ends where the disc's never does, and its time is no record.
    static void RequireWholeLine(const EditableSpline* line, const char* file);
    // The rider's model is made on its skeleton, and the race moves on at the sync points of
    // its animations; a rider that waits for the end of a sequence before it rides on (getting
    // up, landing) waits for ever on one its library lacks.
    static void RequireAnimations(const BaseCharacter* rider);
    // The discipline's settings file is one a race can do without: its values keep their
    // defaults, which the report tells. An empty file counts as missing.
    static void ReportMissingSettings(const Cast* settings);
    // The discipline's settings file is one the race cannot do without: its rider stands at
    // the start on the defaults.
    static void RequireSettings(const Cast* settings);
    [[noreturn]] static void Stop(const char* file, const char* fault);

private:
    // The file the level's collision comes from, as the reports name it.
    static const char* CollisionFile(const Level* level);
    static bool HasGroundUnder(const Vector3& point);
    // The cast has a file to read that is not there, or holds nothing.
    static bool SettingsMissing(const Cast* settings);
};
