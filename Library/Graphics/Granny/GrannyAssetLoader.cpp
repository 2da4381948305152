/*
 * Rewrites paths from the common folder to the platform folder. It loads an animation file into a
 * scene only once and returns the file's first animation. That animation is attached to a model
 * whose template lists it.
 */
#include "Library/Graphics/Granny/GrannyAssetLoader.h"

#include "Library/File/FileSystem.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"

#include <vector>

String GrannyAssetLoader::PlatformPath(const char* fileName) {
    FileSystem* fs = FileSystem::Instance();
    String path = fs->DecodePath(fileName);
    const String common = fs->DecodePath("<CP>/");
    const String platform = fs->DecodePath("<PP>/");
    // With no common-folder expansion there is nothing to replace, so the decoded path comes back
    // as it is.
    if (common.GetLength() > 0) {
        path.ReplaceNoCase(common.c_str(), platform.c_str(), 0, false);
    }
    return path;
}

GrannyAnimation* GrannyAssetLoader::LoadAnimation(const char* fileName, GrannyModel* attachToModel,
                                                  GrannyScene* scene) {
    GrannyScene* const target = scene != nullptr ? scene : Granny::Instance();
    const String platformPath = PlatformPath(fileName);
    // A file the scene already holds under the platform path is reused without touching the disk.
    GrannyFile* file = target->GetLoadedGrannyFile(platformPath.c_str());
    if (file == nullptr) {
        if (!FileSystem::Instance()->FileExists(platformPath.c_str(), true)) {
            return nullptr;
        }
        file = target->LoadAnimation(platformPath.c_str());
    }
    if (file == nullptr) {
        return nullptr;
    }
    std::vector<GrannyAnimation*> animations;
    target->GetAnimations(file, animations);
    if (animations.empty()) {
        return nullptr;
    }
    // Only the file's first animation is returned or attached.
    GrannyAnimation* animation = animations[0];
    if (attachToModel != nullptr && attachToModel->GetModelTemplate() != nullptr &&
        attachToModel->GetModelTemplate()->HasAnimation(animation)) {
        attachToModel->AddAnimationTracker(animation);
    }
    return animation;
}
