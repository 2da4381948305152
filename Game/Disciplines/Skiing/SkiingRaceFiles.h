#pragma once

class BaseCharacter;
class Level;
class SkiingCourse;

// The files a slope race cannot do without: those of every race (see RaceFiles) and the event's
// course, with its gates and its line.
class SkiingRaceFiles {
public:
    // Checks what the race state has just loaded; courseFile is the event's settings file.
    static void Require(const Level* level, const SkiingCourse* course, const char* courseFile,
                        const BaseCharacter* rider);

private:
    static void RequireCourse(const SkiingCourse* course, const char* courseFile);
};
