#pragma once
#include "Library/Util/String.h"

class GrannyAnimation;
class GrannyFile;
class GrannyMesh;
class GrannyModel;
class GrannyScene;

// Loading models, meshes and animations by path: the platform data folder's twin of a
// "<CP>/" path is preferred, a file already loaded is shared, and textures are sought in the
// folder "Textures" beside the model's folder, then in the one a level up, then in the
// optional folders the caller adds. A null scene stands for the runtime's own.
class AssetManager {
public:
    static GrannyFile* CreateGrannyFile(const char* grannyFileName, const char* optionalTexturePath,
                                        bool ignoreTextures, GrannyScene* scene);
    // The file's first model template, instantiated; null without a file or a model.
    static GrannyModel* CreateGrannyModel(const char* grannyFileName, const char* optionalTexturePath,
                                          bool ignoreTextures, GrannyScene* scene);
    // A model from one file with the meshes of another.
    static GrannyModel* CreateGrannyModelMesh(const char* grannyModelFileName, const char* grannyMeshFileName,
                                              const char* optionalTexturePath, bool ignoreTextures,
                                              GrannyScene* scene);
    static GrannyMesh* CreateGrannyMesh(const char* meshName, const char* sceneFile, const char* texturePath,
                                        bool ignoreTextures, GrannyScene* scene);
    // The file's first animation; a tracker is added to the model when its template lists it.
    static GrannyAnimation* LoadGrannyAnimation(const char* grannyFileName, GrannyModel* attachToModel,
                                                GrannyScene* scene);

    // The expanded path with its first "<CP>/" expansion replaced, ignoring case, by the "<PP>/" one.
    static String PlatformPath(const char* fileName);
    // "<folder up>/Textures;<two up>/Textures" of the file's folder, and ";" and the optional path.
    static String TexturePath(const char* platformPath, const char* optionalTexturePath);
};
