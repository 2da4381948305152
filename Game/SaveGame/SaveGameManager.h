#pragma once
#include "Library/Threads/CriticalSection.h"
#include "Library/Util/Singleton.h"

#include <memory>
#include <vector>

// Keeps the profile on the console's internal storage. So far it holds the profile buffer
// and the counter of storage operations in progress, which the entry point and the loading
// screen check before they reset or power off; the save file, its banner and the storage
// back end come with the save games.
class SaveGameManager : public Singleton<SaveGameManager> {
public:
    static constexpr unsigned int PROFILE_SIZE = 66560;

    // One profile with its buffer; not saving.
    void Init();
    // Frees the profile buffers and the list.
    void Exit();

    // Whether a storage operation is in progress (read under the manager's lock).
    bool IsSaving();
    // Brackets one storage operation; they nest.
    void BeginSaving();
    void EndSaving();

    bool IsInitialized() const { return isInitialized; }
    unsigned int GetProfileCount() const { return static_cast<unsigned int>(profiles.size()); }

    // Set while the save-game storage reports an error; the program then updates only the
    // menus.
    bool fileSystemError = false;

private:
    friend class Singleton<SaveGameManager>;
    SaveGameManager() = default;

    CriticalSection lock;
    int isSaving = 0;
    bool isInitialized = false;
    std::vector<std::unique_ptr<unsigned char[]>> profiles;
};
