#pragma once

class BaseCharacter;
class Cast;
class Level;
class SkiingCourse;
class Vector3;

// The files a slope race cannot do without: those of every race (see RaceFiles), the rider's
// settings and the event's course, with its gates and its line, on ground the rider can stand on.
class SkiingRaceFiles {
public:
    // Checks what the race state has just loaded; settings is the discipline's cast, courseFile
    // the event's settings file, start the place the rider starts from.
    static void Require(const Cast* settings, const Level* level, const SkiingCourse* course, const char* courseFile,
                        const BaseCharacter* rider, const Vector3& start);

private:
    static void RequireCourse(const SkiingCourse* course, const char* courseFile);
    static void RequireGroundUnderCourse(const Level* level, const SkiingCourse* course, const Vector3& start);
};
