#include "Library/Graphics/ModelStreaming/StreamingModelManager.h"

#include "Library/Debug/Debug.h"
#include "Library/File/File.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/ModelStreaming/StreamingModel.h"
#include "Library/Graphics/RenderQueue.h"
#include "Library/Platform/MemoryLayer.h"

#include <algorithm>

namespace {

// One 32-byte aligned block in the second arena: the image serves as the graphics hardware's
// vertex arrays and display lists in place.
u8* AllocImage(u32 length) {
    PushHint(HEAPHINT_MEM2, false);
    PushHeapAlignment(HEAPALIGNMENT_32);
    BeginAllocGroup(ALLOCGROUP_SOUND);
    u8* block = new u8[length];
    EndAllocGroup();
    PopHeapAlignment();
    PopHint();
    return block;
}

}  // namespace

StreamingModelManager::~StreamingModelManager() {
    Exit();
}

void StreamingModelManager::Exit() {
    while (!models.empty()) {
        Unload(models.front());
    }
}

StreamingModel* StreamingModelManager::Load(const char* fileName, const char* texturePath) {
    const String uniqueName = GetDataPath(fileName);
    if (StreamingModel* found = Find(uniqueName)) {
        return found;
    }
    FileSystem* files = FileSystem::Instance();
    const u32 length = files->FileLength(fileName, true);
    if (length == 0 || length > MEMORY_MAX_REQUEST) {
        Warning("Failed to detect filesize of model '%s'\n", fileName);
        return nullptr;
    }
    File* file = files->OpenRead(fileName, FileSystem::OPEN_STANDARD);
    if (file == nullptr) {
        Error("Failed to open model file '%s'\n", fileName);
        return nullptr;
    }
    u8* block = AllocImage(length);
    const bool read = file->Read(block, length) == length;
    files->Close(file);
    StreamingModel* model = new StreamingModel(uniqueName, length, texturePath, true);
    models.push_back(model);
    modelToMemory[model] = block;
    model->SetFilename(uniqueName);
    // A file cut short or one the importer refuses gives no model at all: an empty model
    // would stand in the level as if its geometry were there.
    if (!read || !model->LoadImage(block, length)) {
        Error("Model file '%s' could not be read; it is left out\n", fileName);
        model->RemoveReference();  // leaves the manager and frees the block
        return nullptr;
    }
    // The level's models load before its race: the queue learns their materials now rather
    // than as each first comes into view down the run.
    RenderQueue::Instance()->Watch(model->GetMaterials());
    model->SetState(RESOURCE_STATE_READY);
    return model;
}

StreamingModel* StreamingModelManager::Find(const String& uniqueName) {
    const int i = FindIndex(uniqueName);
    return i >= 0 ? Get(i) : nullptr;
}

int StreamingModelManager::FindIndex(const String& uniqueName) const {
    for (size_t i = 0; i < models.size(); ++i) {
        if (models[i]->GetUniqueName() == uniqueName) {
            return int(i);
        }
    }
    return -1;
}

StreamingModel* StreamingModelManager::Get(int i) {
    models[size_t(i)]->AddReference();
    return models[size_t(i)];
}

void StreamingModelManager::Unload(StreamingModel* model) {
    // By the object, not its name: a container that happens to carry a loaded file's name
    // must not free that file's image under its model.
    const auto entry = std::find(models.begin(), models.end(), model);
    if (entry == models.end()) {
        return;
    }
    *entry = models.back();
    models.pop_back();
    const auto block = modelToMemory.find(model);
    if (block != modelToMemory.end()) {
        delete[] block->second;
        modelToMemory.erase(block);
    }
}
