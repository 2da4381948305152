/*
 * Declares the scene that owns a list of loaded files and three lists of FileMapping records, each
 * pairing a model template, mesh template or animation with the file it belongs to. The load flags
 * are separate bits that callers combine, so LOAD_NO_MODELS | LOAD_RAW is 40. The count getters
 * return the sizes of these four lists, cast to int. Copying is deleted, so no two scenes ever
 * hold the same pointer lists.
 */
#pragma once
#include "Library/Util/String.h"

#include <vector>

class GrannyAnimation;
class GrannyFile;
class GrannyMeshTemplate;
class GrannyModelTemplate;
struct Gr2FileInfo;

// The registry of loaded model files and of the templates and animations made from them.
// Animations find the model templates they drive by track-group name, whichever file loads
// first.
class GrannyScene {
public:
    // Load flag bits.
    static constexpr unsigned int LOAD_IGNORE_TEXTURES = 1;
    static constexpr unsigned int LOAD_NO_MATERIALS = 2;
    static constexpr unsigned int LOAD_GEOMETRY = 4;
    static constexpr unsigned int LOAD_NO_MODELS = 8;
    static constexpr unsigned int LOAD_NO_MESHES = 16;
    static constexpr unsigned int LOAD_RAW = 32;

    // One record per loaded object: the object itself together with a pointer to the file it
    // belongs to.
    template <typename T>
    struct FileMapping {
        GrannyFile* file;
        T object;
    };

    GrannyScene() = default;
    virtual ~GrannyScene();
    GrannyScene(const GrannyScene&) = delete;
    GrannyScene& operator=(const GrannyScene&) = delete;

    GrannyFile* Load(const char* fileName, const char* texturePath, unsigned int loadFlags);
    GrannyFile* LoadAnimation(const char* fileName);
    bool Unload(const GrannyFile* file);
    void UnloadAll();
    void FreeStl();

    GrannyFile* GetLoadedGrannyFile(const char* fileName) const;
    GrannyModelTemplate* GetModelTemplate(const char* name) const;
    GrannyMeshTemplate* GetMeshTemplate(const char* name) const;
    GrannyMeshTemplate* GetMeshTemplate(const char* name, const GrannyFile* forFile) const;
    // Both Has checks run the full name lookup and only test its result for null, so each costs as
    // much as the matching Get call.
    bool HasModelTemplate(const char* name) const { return GetModelTemplate(name) != nullptr; }
    bool HasMeshTemplate(const char* name) const { return GetMeshTemplate(name) != nullptr; }
    void GetModelTemplates(GrannyFile* file, std::vector<GrannyModelTemplate*>& out) const;
    void GetMeshTemplates(GrannyFile* file, std::vector<GrannyMeshTemplate*>& out) const;
    void GetAnimations(GrannyFile* file, std::vector<GrannyAnimation*>& out) const;
    int GetFileCount() const { return static_cast<int>(files.size()); }
    int GetModelTemplateCount() const { return static_cast<int>(modelTemplates.size()); }
    int GetMeshTemplateCount() const { return static_cast<int>(meshTemplates.size()); }
    int GetAnimationCount() const { return static_cast<int>(animations.size()); }

    // The platform folder's twin of a common-data path when it exists, else the path unchanged.
    static String GetDataPath(const char* filePath);
    // The file name without folders and extension.
    static String CreateTrackerName(const char* path);

private:
    // The three loaders share the Gr2FileInfo read from the file; only LoadMeshes receives the
    // texture path and load flags, and only LoadAnimations the file name.
    void LoadMeshes(GrannyFile* file, const char* texturePath, const Gr2FileInfo& info, unsigned int loadFlags);
    void LoadModels(GrannyFile* file, const Gr2FileInfo& info);
    void LoadAnimations(GrannyFile* file, const char* fileName, const Gr2FileInfo& info);

    std::vector<GrannyFile*> files;
    std::vector<FileMapping<GrannyModelTemplate*>> modelTemplates;
    std::vector<FileMapping<GrannyMeshTemplate*>> meshTemplates;
    std::vector<FileMapping<GrannyAnimation*>> animations;
};
