#pragma once

class BaseCharacter;
class Cast;
class Level;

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
    // The rider's model is made on its skeleton, and the race moves on at the sync points of
    // its animations.
    static void RequireAnimations(const BaseCharacter* rider);
    // The discipline's settings file is one a race can do without: its values keep their
    // defaults, which the report tells.
    static void ReportMissingSettings(const Cast* settings);
    [[noreturn]] static void Stop(const char* file, const char* fault);
};
