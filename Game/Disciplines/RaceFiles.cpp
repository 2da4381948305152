#include "Game/Disciplines/RaceFiles.h"

#include "Game/Disciplines/BaseCharacter.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/Disciplines/Player/CustomizationOptions.h"
#include "Game/Physics/StaticTriangleMesh.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/AnimationSystem/AnimationLibrary.h"
#include "Library/Debug/Debug.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Util/String.h"

const char* RaceFiles::EventFile(const Cast* eventCast) {
    return eventCast != nullptr ? eventCast->GetPath().c_str() : "";
}

// Without the mesh the rider never leaves the start. The level's settings name the mesh's file,
// so settings that name none are the fault.
void RaceFiles::RequireGround(const Level* level) {
    if (level == nullptr || level->commonFile.GetLength() == 0) {
        Stop(World::LEVEL_SETTINGS_PATH, "it names no collision file");
    }
    const StaticTriangleMesh* const mesh = level->GetCollisionMesh();
    if (mesh == nullptr || mesh->GetTriangleCount() == 0) {
        Stop(level->colbinFile.GetLength() != 0 ? level->colbinFile.c_str() : level->commonFile.c_str(),
             "it holds no collision mesh");
    }
}

void RaceFiles::RequireAnimations(const BaseCharacter* rider) {
    if (rider == nullptr) {
        return;
    }
    const CharacterModel* const model = rider->characterModel;
    if (model != nullptr && model->GetBaseModel() == nullptr) {
        const String skeleton =
            CustomizationOptions().GetSelectedSkeletonFile(model->GetCharacterType(), model->IsFreeStyleCharacter());
        Stop(skeleton.c_str(), "no rider is made without it");
    }
    if (rider->animLib == nullptr || rider->animLib->GetSequenceCount() == 0) {
        Stop(rider->animLibName.c_str(), "it holds no animation");
    }
}

void RaceFiles::ReportMissingSettings(const Cast* settings) {
    if (settings != nullptr && !settings->GetPath().IsEmpty() &&
        !CastManager::Instance()->SettingsExist(settings->GetPath().c_str())) {
        Warning("The settings file %s is missing; the race runs on its defaults\n", settings->GetPath().c_str());
    }
}

void RaceFiles::Stop(const char* file, const char* fault) {
    FatalError("The file %s is damaged or missing (%s): the race cannot be run.", file != nullptr ? file : "", fault);
}
