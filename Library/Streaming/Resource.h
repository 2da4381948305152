#pragma once
#include "Console/os/OSTypes.h"
#include "Library/SmartPtr/ReferencedObject.h"
#include "Library/Util/String.h"

enum ResourceState {
    RESOURCE_STATE_UNDEFINED = 0,
    RESOURCE_STATE_LOAD_PENDING = 1,
    RESOURCE_STATE_READY = 2,
    RESOURCE_STATE_LOADING_ERROR = 3,
};

// Why a load failed, for the resources that react differently.
enum LoadingError {
    LOADING_ERROR_FILE_NOT_FOUND = 0,
    LOADING_ERROR_READ_FAILED = 1,
    LOADING_ERROR_BAD_DATA = 2,
};

// A reference-counted thing loaded from a file, with its load state: undefined, then load
// pending once a load is asked for, then ready after OnDataLoaded or loading error with
// OnLoadFailed. The loaders and the resources themselves set the state.
class Resource : public ReferencedObject {
public:
    Resource() = default;
    ~Resource() override;

    virtual void OnLoadFailed(LoadingError error);
    // Turns the loaded bytes into the resource's data.
    virtual void OnDataLoaded(u8* data, u32 length) = 0;

    ResourceState GetState() const { return state; }
    void SetState(ResourceState newState) { state = newState; }
    const String& GetFilename() const { return filename; }
    void SetFilename(const String& name) { filename = name; }
    // Whether a loader may call OnDataLoaded and OnLoadFailed from its own thread; otherwise
    // they come on the main thread.
    bool AllowsCallbackInThread() const { return allowsCallbackinThread; }

protected:
    bool allowsCallbackinThread = false;

private:
    ResourceState state = RESOURCE_STATE_UNDEFINED;
    String filename;
};
