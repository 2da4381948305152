#include "Game/Disciplines/Skiing/SkiingRaceFiles.h"

#include "Game/Disciplines/RaceFiles.h"
#include "Game/Disciplines/Skiing/SkiingCourse.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Math/Vector3.h"

#include <vector>

void SkiingRaceFiles::Require(const Cast* settings, const Level* level, const SkiingCourse* course,
                              const char* courseFile, const BaseCharacter* rider, const Vector3& start) {
    RaceFiles::RequireSettings(settings);
    RaceFiles::RequireGround(level);
    RequireCourse(course, courseFile);
    RequireGroundUnderCourse(level, course, start);
    RaceFiles::RequireAnimations(rider);
}

// The race ends when the rider has passed the last gate, and the rider is judged and guided
// along the course line: a course without either has no finish. Gates kept in place of a count
// the file's reader refused, or a line the file's end cut short, are not the disc's course: a
// race on them would end where the disc's never does, or never, and its time be no record.
void SkiingRaceFiles::RequireCourse(const SkiingCourse* course, const char* courseFile) {
    if (course == nullptr || course->GetGateCount() <= 0 || course->gates.empty() || !course->HasCourseSpline()) {
        RaceFiles::Stop(courseFile, "it holds no course with gates and a course line");
    }
    if (course->IsGateCountRefused()) {
        RaceFiles::Stop(courseFile, "its gate count is not one the course can hold");
    }
    RaceFiles::RequireWholeLine(course->courseSpline->GetSpline(), courseFile);
}

void SkiingRaceFiles::RequireGroundUnderCourse(const Level* level, const SkiingCourse* course, const Vector3& start) {
    std::vector<Vector3> points = RaceFiles::LinePoints(course->courseSpline->GetSpline());
    points.insert(points.begin(), start);
    RaceFiles::RequireGroundUnder(level, points);
}
