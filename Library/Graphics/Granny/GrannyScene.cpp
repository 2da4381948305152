/*
 * Loads .gr2 files and keeps every mesh template, model template and animation made from them,
 * each tagged with its source file. Loading links animations to model templates in both directions
 * by track group name, so files load in any order. Unload deletes only what came from one file and
 * first removes that file's animations from the remaining models. Lookups go by name or by file,
 * and return the first match in load order.
 */
#include "Library/Graphics/Granny/GrannyScene.h"

#include "Library/Debug/Debug.h"
#include "Library/File/DamagedFiles.h"
#include "Library/File/FileSystem.h"
#include "Library/File/Filename.h"
#include "Library/Graphics/Granny/GrannyAssetLoader.h"
#include "Library/Gr2Reader/Gr2Structures.h"
#include "Library/Graphics/Granny/GrannyAnimation.h"
#include "Library/Graphics/Granny/GrannyFile.h"
#include "Library/Graphics/Granny/GrannyMaterial.h"
#include "Library/Graphics/Granny/GrannyMeshTemplate.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"
#include "Library/Platform/AllocScope.h"

#include <algorithm>
#include <strings.h>

namespace {

template <typename T>
void Collect(const std::vector<GrannyScene::FileMapping<T>>& list, const GrannyFile* file, std::vector<T>& out) {
    for (const auto& mapping : list) {
        if (mapping.file == file) {
            out.push_back(mapping.object);
        }
    }
}

template <typename T>
void DeleteOf(std::vector<GrannyScene::FileMapping<T>>& list, const GrannyFile* file) {
    auto kept = list.begin();
    for (auto& mapping : list) {
        if (mapping.file == file) {
            delete mapping.object;
        } else {
            *kept++ = mapping;
        }
    }
    list.erase(kept, list.end());
}

// The caller goes on without the model (a character without its skeleton stands invisible), so
// the damaged or missing file is told here, where its name is known.
void ReportUnreadableModelFile(const char* fileName) {
    Warning("The model file <%s> cannot be read; it is left out",
            FileSystem::Instance()->DecodePath(fileName != nullptr ? fileName : "").c_str());
}

}  // namespace

GrannyScene::~GrannyScene() { UnloadAll(); }

GrannyFile* GrannyScene::Load(const char* fileName, const char* texturePath, unsigned int loadFlags) {
    // A scene's files, templates and their runtime memory share the geometry group on the
    // second arena.
    const AllocScope scope({.hint = HEAPHINT_MEM2, .group = ALLOCGROUP_PROPS_GEOMETRY_TEXTURES});
    // A file found damaged once is not read again: each character shown asks for the same files,
    // and each reading would report the damage anew.
    if (DamagedFiles::IsMarked(fileName, loadFlags)) {
        return nullptr;
    }
    GrannyFile* file = new GrannyFile();
    if (!file->Open(fileName, (loadFlags & LOAD_RAW) != 0) || file->GetGrannyFileInfo() == nullptr) {
        DamagedFiles::Mark(fileName, loadFlags);
        ReportUnreadableModelFile(fileName);
        delete file;
        return nullptr;
    }
    const Gr2FileInfo info = *file->GetGrannyFileInfo();
    // A file with animations loads meshes and models only when LOAD_GEOMETRY is set, so a file
    // with animations and no flags yields only its animations. A file without animations always
    // loads its meshes and models unless LOAD_NO_MESHES or LOAD_NO_MODELS skip them.
    if (info.Animations.Count <= 0 || (loadFlags & LOAD_GEOMETRY) != 0) {
        if ((loadFlags & LOAD_NO_MESHES) == 0) {
            LoadMeshes(file, texturePath, info, loadFlags);
        }
        if ((loadFlags & LOAD_NO_MODELS) == 0) {
            LoadModels(file, info);
        }
    }
    // LOAD_GEOMETRY skips animations entirely.
    if ((loadFlags & LOAD_GEOMETRY) == 0) {
        LoadAnimations(file, fileName, info);
    }
    files.push_back(file);
    return file;
}

GrannyFile* GrannyScene::LoadAnimation(const char* fileName) {
    GrannyFile* file = new GrannyFile();
    // A failed read here is reported but not marked as damaged, so every later call tries to read
    // the file again.
    if (!file->Open(fileName, false) || file->GetGrannyFileInfo() == nullptr) {
        ReportUnreadableModelFile(fileName);
        delete file;
        return nullptr;
    }
    LoadAnimations(file, fileName, *file->GetGrannyFileInfo());
    files.push_back(file);
    return file;
}

void GrannyScene::LoadMeshes(GrannyFile* file, const char* texturePath, const Gr2FileInfo& info,
                             unsigned int loadFlags) {
    for (int i = 0; i < info.Meshes.Count; ++i) {
        const Gr2Mesh* stored = info.Meshes.Items[i];
        // Null entries are skipped; the rest keep their order in the file.
        if (stored == nullptr) {
            continue;
        }
        GrannyMeshTemplate* mesh = new GrannyMeshTemplate(stored);
        const Gr2Mesh m = *stored;
        if ((loadFlags & LOAD_NO_MATERIALS) == 0 && m.MaterialBindings.Count > 0) {
            // One material per triangle group, in group order, so group g's material is the g-th
            // added.
            for (int g = 0; g < mesh->GetTriangleGroupCount(); ++g) {
                const int index = mesh->GetTriangleGroupMaterialIndex(g);
                // A group naming a material the mesh does not bind gets one without maps.
                const Gr2Material* material =
                    (index >= 0 && index < m.MaterialBindings.Count) ? m.MaterialBindings.Items[index].Material : nullptr;
                mesh->AddMaterial(new GrannyMaterial(texturePath, material, (loadFlags & LOAD_IGNORE_TEXTURES) != 0));
            }
        }
        meshTemplates.push_back({file, mesh});
    }
}

void GrannyScene::LoadModels(GrannyFile* file, const Gr2FileInfo& info) {
    for (int i = 0; i < info.Models.Count; ++i) {
        const Gr2Model* stored = info.Models.Items[i];
        if (stored == nullptr) {
            continue;
        }
        GrannyModelTemplate* model = new GrannyModelTemplate(stored);
        modelTemplates.push_back({file, model});
        const Gr2Model m = *stored;
        for (int b = 0; b < m.MeshBindings.Count; ++b) {
            const Gr2Mesh* mesh = m.MeshBindings.Items[b].Mesh;
            if (mesh == nullptr) {
                continue;
            }
            const Gr2Mesh boundMesh = *mesh;
            // Bound meshes are looked up by stripped name among this file's templates only; a
            // binding with no match is left out of the model.
            if (GrannyMeshTemplate* found = GetMeshTemplate(GrannyMeshTemplate::StripName(boundMesh.Name), file)) {
                model->AddMeshTemplate(found);
            }
        }
        // Links animations loaded earlier, adding the animation once for every track group whose
        // name matches the model.
        for (const auto& mapping : animations) {
            for (int g = 0; g < mapping.object->GetTrackGroupCount(); ++g) {
                const char* group = mapping.object->GetTrackGroupName(g);
                if (group != nullptr && model->HasName(group)) {
                    model->AddAnimation(mapping.object);
                }
            }
        }
    }
}

void GrannyScene::LoadAnimations(GrannyFile* file, const char* fileName, const Gr2FileInfo& info) {
    // Every animation in one file shares the same name, taken from the file name.
    const String name = CreateTrackerName(fileName);
    for (int i = 0; i < info.Animations.Count; ++i) {
        const Gr2Animation* stored = info.Animations.Items[i];
        if (stored == nullptr) {
            continue;
        }
        GrannyAnimation* animation = new GrannyAnimation(stored);
        animation->SetName(name.c_str());
        animations.push_back({file, animation});
        for (int g = 0; g < animation->GetTrackGroupCount(); ++g) {
            const char* group = animation->GetTrackGroupName(g);
            for (const auto& mapping : modelTemplates) {
                GrannyModelTemplate* model = mapping.object;
                if (group == nullptr || !model->HasName(group)) {
                    continue;
                }
                for (int a = 0; a < model->GetAnimationCount(); ++a) {
                    // A name clash is only warned about; the animation is still added.
                    if (name.Compare(model->GetAnimation(a)->GetName()) == 0) {
                        Warning("Duplicate animation name '%s' in model template '%s'!", name.c_str(),
                                model->GetName());
                    }
                }
                model->AddAnimation(animation);
            }
        }
    }
}

bool GrannyScene::Unload(const GrannyFile* file) {
    auto found = std::find(files.begin(), files.end(), file);
    if (found == files.end()) {
        return false;
    }
    // Model templates go first, so the loop below removes this file's animations only from models
    // of other files. They must drop those pointers before DeleteOf frees the animations.
    DeleteOf(modelTemplates, file);
    DeleteOf(meshTemplates, file);
    for (const auto& mapping : animations) {
        if (mapping.file != file) {
            continue;
        }
        for (const auto& model : modelTemplates) {
            model.object->RemoveAnimation(mapping.object);
        }
    }
    DeleteOf(animations, file);
    files.erase(found);
    // Returns false, and frees nothing, for a file this scene did not load.
    delete file;
    return true;
}

void GrannyScene::UnloadAll() {
    // Everything is freed at once, so no animations need to be removed from models first.
    for (auto& mapping : modelTemplates) {
        delete mapping.object;
    }
    for (auto& mapping : animations) {
        delete mapping.object;
    }
    for (auto& mapping : meshTemplates) {
        delete mapping.object;
    }
    for (GrannyFile* file : files) {
        delete file;
    }
    modelTemplates.clear();
    animations.clear();
    meshTemplates.clear();
    files.clear();
}

void GrannyScene::FreeStl() {
    // Returns spare vector capacity; the stored contents do not change.
    files.shrink_to_fit();
    modelTemplates.shrink_to_fit();
    meshTemplates.shrink_to_fit();
    animations.shrink_to_fit();
}

GrannyFile* GrannyScene::GetLoadedGrannyFile(const char* fileName) const {
    // The name is decoded first and compared case-insensitively against each file's stored name,
    // and the first match is returned.
    const String expanded = FileSystem::Instance()->DecodePath(fileName);
    for (GrannyFile* file : files) {
        if (strcasecmp(file->GetFileName().c_str(), expanded.c_str()) == 0) {
            return file;
        }
    }
    return nullptr;
}

GrannyModelTemplate* GrannyScene::GetModelTemplate(const char* name) const {
    for (const auto& mapping : modelTemplates) {
        if (mapping.object->HasName(name)) {
            return mapping.object;
        }
    }
    return nullptr;
}

GrannyMeshTemplate* GrannyScene::GetMeshTemplate(const char* name) const {
    // Searches every file; when two files hold the same name, the one loaded first wins.
    for (const auto& mapping : meshTemplates) {
        if (mapping.object->HasName(name)) {
            return mapping.object;
        }
    }
    return nullptr;
}

GrannyMeshTemplate* GrannyScene::GetMeshTemplate(const char* name, const GrannyFile* forFile) const {
    for (const auto& mapping : meshTemplates) {
        if (mapping.file == forFile && mapping.object->HasName(name)) {
            return mapping.object;
        }
    }
    return nullptr;
}

void GrannyScene::GetModelTemplates(GrannyFile* file, std::vector<GrannyModelTemplate*>& out) const {
    Collect(modelTemplates, file, out);
}

void GrannyScene::GetMeshTemplates(GrannyFile* file, std::vector<GrannyMeshTemplate*>& out) const {
    Collect(meshTemplates, file, out);
}

void GrannyScene::GetAnimations(GrannyFile* file, std::vector<GrannyAnimation*>& out) const {
    Collect(animations, file, out);
}

String GrannyScene::GetDataPath(const char* filePath) {
    const String path = GrannyAssetLoader::PlatformPath(filePath);
    // The platform path is preferred when that file exists; otherwise the given path comes back
    // unchanged.
    if (FileSystem::Instance()->FileExists(path.c_str(), true)) {
        return path;
    }
    return String(filePath);
}

String GrannyScene::CreateTrackerName(const char* path) {
    // The directory is removed and then the extension; e.g. "anims/walk.gr2" becomes "walk".
    const String noPath = Filename::GetFilenameNoPath(path);
    return Filename::GetFilenameNoExt(noPath.c_str());
}
