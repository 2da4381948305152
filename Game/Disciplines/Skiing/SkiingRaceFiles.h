#pragma once

class BaseCharacter;
class Level;
class SkiingCourse;

// A slope race that could never be run to its finish is not started: the files it cannot do
// without (the level's settings, its collision mesh, the event's course, the rider's skeleton
// and animation library), damaged or missing, stop the game on the fatal error screen naming the file, as the
// console stops on a disc it cannot read, rather than leaving the player in a race whose clock
// runs for ever.
class SkiingRaceFiles {
public:
    // Checks what the race state has just loaded; courseFile is the event's settings file.
    static void Require(const Level* level, const SkiingCourse* course, const char* courseFile,
                        const BaseCharacter* rider);

private:
    static void RequireGround(const Level* level);
    static void RequireCourse(const SkiingCourse* course, const char* courseFile);
    static void RequireAnimations(const BaseCharacter* rider);
    [[noreturn]] static void Stop(const char* file, const char* fault);
};
