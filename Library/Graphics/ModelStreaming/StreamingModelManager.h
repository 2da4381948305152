#pragma once
#include "Library/Threads/CriticalSection.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <map>
#include <vector>

class StreamingModel;

// Loads each streamed level model file once and owns its image: the models hand out
// references, and the image is freed when its model leaves the manager (from the model's
// destructor, or Exit). Main thread only.
class StreamingModelManager : public Singleton<StreamingModelManager> {
public:
    void Init() {}
    // Unloads every model: the images are freed, the model objects stay with their holders.
    void Exit();

    // The file's model with one more reference: the one already loaded, or a new one read
    // from the file. Null, with a report, for a missing, empty or unreadable file and for one
    // the importer refuses.
    StreamingModel* Load(const char* fileName, const char* texturePath);
    // The model of that unique name with one more reference, or null.
    StreamingModel* Find(const String& uniqueName);
    // First model of exactly that name, -1 when none.
    int FindIndex(const String& uniqueName) const;
    // Model i with one more reference.
    StreamingModel* Get(int i);
    int GetCount() const { return int(models.size()); }
    // Takes the model out and frees its image; the model itself stays. Nothing happens for a
    // model the manager does not know (found by the object, not its name).
    void Unload(StreamingModel* model);
    // The file name, as the model's unique name.
    String GetDataPath(const char* fileName) const { return String(fileName); }

private:
    friend class Singleton<StreamingModelManager>;
    StreamingModelManager() = default;
    ~StreamingModelManager() override;

    std::vector<StreamingModel*> models;
    std::map<StreamingModel*, u8*> modelToMemory;
    CriticalSection textureTaskLock;
};
