/*
 * Turns asset file names into Granny files, models and meshes held by a scene, which falls back to
 * the Granny singleton when none is given. CreateGrannyFile picks the platform path if that file
 * exists and the given name otherwise. It hands back a file the scene already holds under the
 * picked name, and only loads from disc when there is none. The model and mesh creators build on
 * it and answer nullptr when a file or template is missing.
 */
#include "Game/Assets/AssetManager.h"

#include "Library/File/FileSystem.h"
#include "Library/File/Filename.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Graphics/Granny/GrannyAssetLoader.h"
#include "Library/Graphics/Granny/GrannyAnimation.h"
#include "Library/Graphics/Granny/GrannyFile.h"
#include "Library/Graphics/Granny/GrannyMesh.h"
#include "Library/Graphics/Granny/GrannyMeshTemplate.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"

#include <vector>

namespace {

// Every method routes its scene argument through here, so lookups and loads reach the same scene.
GrannyScene* SceneOf(GrannyScene* scene) { return scene != nullptr ? scene : Granny::Instance(); }

}  // namespace

String AssetManager::PlatformPath(const char* fileName) { return GrannyAssetLoader::PlatformPath(fileName); }

// Builds a semicolon-separated search list: Textures under the folder one level above the file's
// folder, then Textures one level higher, then the optional path if given.
String AssetManager::TexturePath(const char* platformPath, const char* optionalTexturePath) {
    const String folder = Filename::GetFilenamePath(platformPath);
    const String up = Filename::OneLevelUp(folder);
    const String twoUp = Filename::OneLevelUp(up);
    String result = Filename::IncludeTrailingPathDelimiter(up);
    result += "Textures;";
    result += Filename::IncludeTrailingPathDelimiter(twoUp).c_str();
    result += "Textures";
    if (optionalTexturePath != nullptr) {
        result += ";";
        result += optionalTexturePath;
    }
    return result;
}

GrannyFile* AssetManager::CreateGrannyFile(const char* grannyFileName, const char* optionalTexturePath,
                                           bool ignoreTextures, GrannyScene* scene) {
    GrannyScene* const target = SceneOf(scene);
    // A name that decodes to an empty path stops here, before any disc or cache lookup.
    if (FileSystem::Instance()->DecodePath(grannyFileName).GetLength() == 0) {
        return nullptr;
    }
    const String platformPath = PlatformPath(grannyFileName);
    FileSystem* fs = FileSystem::Instance();
    // The cache below is keyed by this chosen name, so asking twice for the same file returns the
    // same GrannyFile.
    const String chosen = fs->FileExists(platformPath.c_str(), true) ? platformPath : String(grannyFileName);
    if (GrannyFile* loaded = target->GetLoadedGrannyFile(chosen.c_str())) {
        return loaded;
    }
    if (!fs->FileExists(chosen.c_str(), true)) {
        return nullptr;
    }
    // Textures are searched around the platform path even when the plain name was loaded.
    const String texturePath = TexturePath(platformPath.c_str(), optionalTexturePath);
    return target->Load(chosen.c_str(), texturePath.c_str(), ignoreTextures ? GrannyScene::LOAD_IGNORE_TEXTURES : 0);
}

GrannyModel* AssetManager::CreateGrannyModel(const char* grannyFileName, const char* optionalTexturePath,
                                             bool ignoreTextures, GrannyScene* scene) {
    GrannyFile* file = CreateGrannyFile(grannyFileName, optionalTexturePath, ignoreTextures, scene);
    if (file == nullptr) {
        return nullptr;
    }
    std::vector<GrannyModelTemplate*> models;
    SceneOf(scene)->GetModelTemplates(file, models);
    if (models.empty()) {
        return nullptr;
    }
    // Only the first template is used; it takes the bare file name before an instance is made from
    // it.
    models[0]->originalFileName = Filename::GetFilenameNoPath(grannyFileName);
    return models[0]->InstantiateModel();
}

GrannyModel* AssetManager::CreateGrannyModelMesh(const char* grannyModelFileName, const char* grannyMeshFileName,
                                                 const char* optionalTexturePath, bool ignoreTextures,
                                                 GrannyScene* scene) {
    GrannyModel* model = CreateGrannyModel(grannyModelFileName, optionalTexturePath, ignoreTextures, scene);
    if (model == nullptr) {
        return nullptr;
    }
    // If the mesh file is missing, the model still comes back with the meshes of its own file.
    if (GrannyFile* meshes = CreateGrannyFile(grannyMeshFileName, optionalTexturePath, ignoreTextures, scene)) {
        model->SetMeshTemplates(meshes, SceneOf(scene));
    }
    return model;
}

GrannyMesh* AssetManager::CreateGrannyMesh(const char* meshName, const char* sceneFile, const char* texturePath,
                                           bool ignoreTextures, GrannyScene* scene) {
    GrannyScene* const target = SceneOf(scene);
    if (!target->HasMeshTemplate(meshName)) {
        // The load's result is not checked; the lookup that follows decides success.
        target->Load(sceneFile, texturePath, ignoreTextures ? GrannyScene::LOAD_IGNORE_TEXTURES : 0);
    }
    GrannyMeshTemplate* mesh = target->GetMeshTemplate(meshName);
    return mesh != nullptr ? mesh->CreateGrannyMesh() : nullptr;
}

GrannyAnimation* AssetManager::LoadGrannyAnimation(const char* grannyFileName, GrannyModel* attachToModel,
                                                   GrannyScene* scene) {
    return GrannyAssetLoader::LoadAnimation(grannyFileName, attachToModel, scene);
}
