#include "Game/Disciplines/Skiing/SkiingRaceFiles.h"

#include "Game/Disciplines/RaceFiles.h"
#include "Game/Disciplines/Skiing/SkiingCourse.h"

void SkiingRaceFiles::Require(const Level* level, const SkiingCourse* course, const char* courseFile,
                              const BaseCharacter* rider) {
    RaceFiles::RequireGround(level);
    RequireCourse(course, courseFile);
    RaceFiles::RequireAnimations(rider);
}

// The race ends when the rider has passed the last gate, and the rider is judged and guided
// along the course line: a course without either has no finish.
void SkiingRaceFiles::RequireCourse(const SkiingCourse* course, const char* courseFile) {
    if (course == nullptr || course->GetGateCount() <= 0 || course->gates.empty() || !course->HasCourseSpline()) {
        RaceFiles::Stop(courseFile, "it holds no course with gates and a course line");
    }
}
