#include "Game/Disciplines/Skiing/SkiingRaceFiles.h"

#include "Game/Disciplines/BaseCharacter.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Game/Disciplines/Skiing/SkiingCourse.h"
#include "Game/Physics/StaticTriangleMesh.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/AnimationSystem/AnimationLibrary.h"
#include "Library/Debug/Debug.h"
#include "Library/Util/String.h"

void SkiingRaceFiles::Require(const Level* level, const SkiingCourse* course, const char* courseFile,
                              const BaseCharacter* rider) {
    RequireGround(level);
    RequireCourse(course, courseFile);
    RequireAnimations(rider);
}

// The rider stands on the collision mesh: without it the rider never leaves the start. The
// level's settings name the mesh's file, so settings that name none are the fault.
void SkiingRaceFiles::RequireGround(const Level* level) {
    if (level == nullptr || level->commonFile.GetLength() == 0) {
        Stop(World::LEVEL_SETTINGS_PATH, "it names no collision file");
    }
    const StaticTriangleMesh* const mesh = level->GetCollisionMesh();
    if (mesh == nullptr || mesh->GetTriangleCount() == 0) {
        Stop(level->colbinFile.GetLength() != 0 ? level->colbinFile.c_str() : level->commonFile.c_str(),
             "it holds no collision mesh");
    }
}

// The race ends when the rider has passed the last gate, and the rider is judged and guided
// along the course line: a course without either has no finish.
void SkiingRaceFiles::RequireCourse(const SkiingCourse* course, const char* courseFile) {
    if (course == nullptr || course->GetGateCount() <= 0 || course->gates.empty() || !course->HasCourseSpline()) {
        Stop(courseFile, "it holds no course with gates and a course line");
    }
}

// The push-off and the ride are animations whose sync points move the race on; they play on
// the rider's model, which is made on its skeleton.
void SkiingRaceFiles::RequireAnimations(const BaseCharacter* rider) {
    if (rider == nullptr) {
        return;
    }
    const CharacterModel* const model = rider->characterModel;
    if (model != nullptr && model->GetBaseModel() == nullptr) {
        const String skeleton = CustomizationOptions().GetSelectedSkeletonFile(model->GetCharacterType(), false);
        Stop(skeleton.c_str(), "no rider is made without it");
    }
    if (rider->animLib == nullptr || rider->animLib->GetSequenceCount() == 0) {
        Stop(rider->animLibName.c_str(), "it holds no animation");
    }
}

void SkiingRaceFiles::Stop(const char* file, const char* fault) {
    FatalError("The file %s is damaged or missing (%s): the race cannot be run.", file != nullptr ? file : "", fault);
}
