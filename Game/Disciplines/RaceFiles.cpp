/*
 * Checks, at a race's set-up, that the files the race depends on were loaded whole, and ends the
 * game through Stop with the file's decoded path and a short fault when one was not. RequireGround
 * makes sure a level and a collision mesh exist, and RequireGroundUnder tests points such as those
 * LinePoints takes from a course line. The rider checks cover the skeleton, the library and the
 * sequences the rider waits on. Settings have a reporting and a stopping variant that share
 * SettingsMissing. A null line, rider or settings cast passes its check.
 */
#include "Game/Disciplines/RaceFiles.h"

#include "Game/Disciplines/BaseCharacter.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Game/Physics/StaticTriangleMesh.h"
#include "Game/World/DisciplineHelper.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/AnimationSystem/AnimationLibrary.h"
#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/String.h"

#include <cmath>

const char* RaceFiles::EventFile(const Cast* eventCast) {
    return eventCast != nullptr ? eventCast->GetPath().c_str() : "";
}

// Without the mesh the rider never leaves the start. The level's settings name the mesh's file,
// so settings that name none are the fault.
void RaceFiles::RequireGround(const Level* level) {
    if (level == nullptr || level->commonFile.GetLength() == 0) {
        Stop(World::LEVEL_SETTINGS_PATH, "it names no collision file");
    }
    // Stop does not return, so from here on level is known not to be null and names a common file.
    const StaticTriangleMesh* const mesh = level->GetCollisionMesh();
    if (mesh == nullptr || mesh->GetTriangleCount() == 0) {
        Stop(CollisionFile(level), "it holds no collision mesh");
    }
}

// Once at the set-up, a ray per point: no cost to the race's frames.
void RaceFiles::RequireGroundUnder(const Level* level, const std::vector<Vector3>& points) {
    for (const Vector3& point : points) {
        if (!HasGroundUnder(point)) {
            // The first point without ground stops the game, and an empty list passes. Without a
            // level, only the settings can be named.
            Stop(level != nullptr ? CollisionFile(level) : World::LEVEL_SETTINGS_PATH,
                 "it gives no ground under the race's start and line");
        }
    }
}

std::vector<Vector3> RaceFiles::LinePoints(const EditableSpline* line) {
    std::vector<Vector3> points;
    for (unsigned int i = 0; line != nullptr && i < line->GetPointCount(); ++i) {
        points.push_back(line->GetPoint(i));
    }
    return points;
}

void RaceFiles::RequireWholeLine(const EditableSpline* line, const char* file) {
    if (line != nullptr && line->IsCutShort()) {
        Stop(file, "its course line is cut short");
    }
}

const char* RaceFiles::CollisionFile(const Level* level) {
    return level->colbinFile.GetLength() != 0 ? level->colbinFile.c_str() : level->commonFile.c_str();
}

// A normal without length (triangles without area) is not ground either: its rider would be
// turned to no direction at all.
bool RaceFiles::HasGroundUnder(const Vector3& point) {
    Vector3 ground;
    Vector3 normal;
    // isfinite rejects NaN and infinite normals, and normal.y > 0 then rejects walls (y = 0) and
    // ground facing down, so only upward-facing ground under the point counts.
    return DisciplineHelper::CalcTerrain(point, ground, normal, nullptr) && std::isfinite(normal.x) &&
           std::isfinite(normal.y) && std::isfinite(normal.z) && normal.y > 0.0f;
}

void RaceFiles::RequireAnimations(const BaseCharacter* rider) {
    if (rider == nullptr) {
        return;
    }
    const CharacterModel* const model = rider->characterModel;
    // A rider without a model skips the skeleton check. The skeleton file is looked up from a
    // default look for the model's type and freestyle flag, only to name it in the report.
    if (model != nullptr && model->GetBaseModel() == nullptr) {
        const String skeleton =
            CustomizationOptions().GetSelectedSkeletonFile(model->GetCharacterType(), model->IsFreeStyleCharacter());
        Stop(skeleton.c_str(), "no rider is made without it");
    }
    if (rider->animLib == nullptr || rider->animLib->GetSequenceCount() == 0) {
        Stop(rider->animLibName.c_str(), "it holds no animation");
    }
    // Every sequence the rider lists must be in its library; the first one missing stops the game.
    for (const String& sequence : rider->SequencesToMoveOn()) {
        if (!rider->HasAnimation(sequence)) {
            Stop(rider->animLibName.c_str(), "it lacks a sequence the rider moves on");
        }
    }
}

void RaceFiles::ReportMissingSettings(const Cast* settings) {
    if (SettingsMissing(settings)) {
        Warning("The settings file %s is missing; the race runs on its defaults\n",
                FileSystem::Instance()->DecodePath(settings->GetPath().c_str()).c_str());
    }
}

void RaceFiles::RequireSettings(const Cast* settings) {
    if (SettingsMissing(settings)) {
        Stop(settings->GetPath().c_str(), "the rider does not move on the defaults");
    }
}

bool RaceFiles::SettingsMissing(const Cast* settings) {
    // A null cast or one with no path answers false, so a state without a settings file passes
    // both the report and the requirement.
    return settings != nullptr && !settings->GetPath().IsEmpty() &&
           !CastManager::Instance()->SettingsExist(settings->GetPath().c_str());
}

// Named as the file lies on the disc: every level's settings share the name a shortcut gives.
void RaceFiles::Stop(const char* file, const char* fault) {
    FatalError("The file %s is damaged or missing (%s): the race cannot be run.",
               FileSystem::Instance()->DecodePath(file != nullptr ? file : "").c_str(), fault);
}
