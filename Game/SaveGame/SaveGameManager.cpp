/*
 * Keeps the profile images in memory buffers and moves them between the live Profile singleton and
 * fixed-size files on the console's storage. Saving has Profile write into the buffer and then
 * writes the buffer whole to its file. Loading reads the file whole and then lets Profile read the
 * buffer. Each result sets the profile's status and name from the live profile, or marks it
 * corrupted and records a failure status. PrepareProfiles runs these at start-up, and it and every
 * write are counted under the lock through SavingScope so that other threads can wait for them.
 */
#include "Game/SaveGame/SaveGameManager.h"

#include "Game/Disciplines/Profile/Profile.h"
#include "Game/SaveGame/SaveGame.h"
#include "Game/SaveGame/SaveGameSettings.h"
#include "Game/SaveGame/wii/SaveGameFileSystem.h"
#include "Library/Debug/Debug.h"
#include "Library/File/File.h"
#include "Library/Platform/AllocScope.h"
#include "Library/Platform/ResetRequests.h"
#include "Library/Text/TextManager.h"

// The image that SaveGame fills must be exactly the size of the file read and written here.
static_assert(SaveGameManager::PROFILE_SIZE == static_cast<unsigned int>(SaveGame::BUFFER_LENGTH));

SaveGameManager::SaveGameManager() = default;

SaveGameManager::~SaveGameManager() {
    // Exit runs only once Init has run, so a manager that was never initialized frees nothing
    // twice.
    if (isInitialized) {
        Exit();
    }
}

void SaveGameManager::Init() {
    fileSystem = std::make_unique<SaveGameFileSystem>();
    profiles.clear();
    profiles.resize(PROFILE_COUNT);
    for (ProfileData& profile : profiles) {
        // Storage reads and writes go fastest from 32-byte aligned memory.
        const AllocScope scope({.alignment = HEAPALIGNMENT_32});
        profile.buffer = std::make_unique<unsigned char[]>(PROFILE_SIZE);
    }
    // A failure of an earlier run of the manager must not show as this one's.
    status = STATUS_OK;
    blocksNeeded = 0;
    isInitialized = true;
    ScopedLock scoped(lock);
    // The other fields are used only on the main thread, but isSaving is shared with other threads
    // and needs the lock.
    isSaving = 0;
}

void SaveGameManager::Exit() {
    fileSystem.reset();
    profiles.clear();
    // shrink_to_fit also releases the vector's storage, not only its elements.
    profiles.shrink_to_fit();
    isInitialized = false;
}

bool SaveGameManager::IsSaving() {
    ScopedLock scoped(lock);
    return isSaving != 0;
}

void SaveGameManager::BeginSaving() {
    ScopedLock scoped(lock);
    ++isSaving;
}

void SaveGameManager::EndSaving() {
    ScopedLock scoped(lock);
    // The counter never goes below zero, even when EndSaving is called more often than
    // BeginSaving.
    if (isSaving > 0) {
        --isSaving;
    }
}

SaveGameManager::ProfileData* SaveGameManager::FindProfile(int profileIndex) {
    // The index is also refused once Exit has freed the file system.
    if (profileIndex < 0 || profileIndex >= static_cast<int>(profiles.size()) || !fileSystem) {
        return nullptr;
    }
    return &profiles[static_cast<std::size_t>(profileIndex)];
}

bool SaveGameManager::PrepareProfiles() {
    if (!fileSystem) {
        return false;
    }
    const SavingScope saving(*this);
    TextManager* const texts = TextManager::Instance();
    gameTitle = texts->GetText(GAME_TITLE_TEXT_ID, 0);
    gameComment = texts->GetText(GAME_COMMENT_TEXT_ID, 0);
    status = STATUS_OK;
    int existing = 0;
    std::vector<bool> exists(profiles.size());
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        profiles[i].name = "";
        exists[i] = fileSystem->FileExists(PROFILE_FILE_NAMES[i]);
        // A missing file stays corrupted until the loop below makes it.
        profiles[i].status = exists[i] ? PROFILE_UNUSED : PROFILE_CORRUPTED;
        existing += exists[i] ? 1 : 0;
    }
    if (IsResetRequested()) {
        // When a reset is requested the start-up stops here with the status still OK.
        return false;
    }
    const int missing = static_cast<int>(profiles.size()) - existing;
    // The space is checked only for files still to be made, and the check sets blocksNeeded for
    // the error popup.
    if (missing > 0 && !fileSystem->Prepare(missing, static_cast<int>(PROFILE_SIZE), blocksNeeded)) {
        status = fileSystem->GetStatus();
        return false;
    }
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        const int index = static_cast<int>(i);
        if (!exists[i]) {
            // A missing file is made from a freshly reset live profile, so this overwrites the
            // Profile singleton.
            ResetProfile();
            if (!SaveProfile(index)) {
                status = STATUS_FILESYSTEM_CORRUPTED;
                return false;
            }
        } else {
            // A damaged file shows in the profile's status; the start-up itself goes on.
            LoadProfile(index);
            // LoadProfile sets STATUS_READ_ERROR when it fails, and clearing it here keeps a
            // damaged file from stopping the start-up.
            status = STATUS_OK;
        }
    }
    if (!fileSystem->CreateBanner(gameTitle.c_str(), gameComment.c_str())) {
        status = STATUS_FILESYSTEM_CORRUPTED;
        return false;
    }
    return true;
}

bool SaveGameManager::SaveProfile(int profileIndex) {
    ProfileData* const profile = FindProfile(profileIndex);
    if (profile == nullptr) {
        return false;
    }
    const SavingScope saving(*this);
    SaveGame save(SaveGameSettings::Instance()->GetScrambleKey());
    // The file is written only if Profile::Save filled the buffer without error.
    const bool saved = Profile::Instance()->Save(save, profile->buffer.get(), static_cast<int>(PROFILE_SIZE)) &&
                       WriteProfileFile(profileIndex);
    if (saved) {
        MarkSound(*profile);
    } else {
        Error("SaveGameManager: the profile could not be written to %s; the old file stays\n",
              PROFILE_FILE_NAMES[profileIndex]);
        // The failure status is kept until the next operation sets it again.
        MarkCorrupted(*profile, STATUS_WRITE_ERROR);
    }
    return saved;
}

bool SaveGameManager::WriteProfileFile(int profileIndex) {
    // The index must be valid, which the callers check first through FindProfile.
    const unsigned char* const buffer = profiles[static_cast<std::size_t>(profileIndex)].buffer.get();
    File* const file = fileSystem->OpenFile(PROFILE_FILE_NAMES[profileIndex], "wb");
    if (file == nullptr) {
        return false;
    }
    // Anything short of a full write counts as a failure.
    const bool written = fileSystem->WriteFile(file, buffer, PROFILE_SIZE) == PROFILE_SIZE;
    // The new content replaces the old only when the close succeeds.
    const bool closed = fileSystem->CloseFile(file);
    return written && closed;
}

bool SaveGameManager::LoadProfile(int profileIndex) {
    ProfileData* const profile = FindProfile(profileIndex);
    if (profile == nullptr) {
        return false;
    }
    SaveGame save(SaveGameSettings::Instance()->GetScrambleKey());
    const bool loaded = ReadProfileFile(profileIndex) &&
                        Profile::Instance()->Load(save, profile->buffer.get(), static_cast<int>(PROFILE_SIZE));
    if (loaded) {
        MarkSound(*profile);
        // A file whose checksums hold can still carry values no game writes; the profile's
        // reports of them cannot say which file they came from.
        if (save.ReplacedValue()) {
            Warning("SaveGameManager: the profile %s held values out of range (reported above); they were replaced\n",
                    PROFILE_FILE_NAMES[profileIndex]);
        }
    } else {
        // The menu asks the player whether to delete it; the log tells which file and why.
        Error("SaveGameManager: the profile %s is missing, not %u bytes long or damaged\n",
              PROFILE_FILE_NAMES[profileIndex], static_cast<unsigned>(PROFILE_SIZE));
        MarkCorrupted(*profile, STATUS_READ_ERROR);
    }
    return loaded;
}

bool SaveGameManager::ReadProfileFile(int profileIndex) {
    unsigned char* const buffer = profiles[static_cast<std::size_t>(profileIndex)].buffer.get();
    File* const file = fileSystem->OpenFile(PROFILE_FILE_NAMES[profileIndex], "rb");
    if (file == nullptr) {
        return false;
    }
    const bool read = file->Length() == PROFILE_SIZE && fileSystem->ReadFile(file, buffer, PROFILE_SIZE) == PROFILE_SIZE;
    fileSystem->CloseFile(file);
    return read;
}

bool SaveGameManager::DeleteProfile(int profileIndex) {
    ProfileData* const profile = FindProfile(profileIndex);
    if (profile == nullptr) {
        return false;
    }
    const SavingScope saving(*this);
    const char* const fileName = PROFILE_FILE_NAMES[profileIndex];
    bool replaced = true;
    // Only a corrupted profile's file is deleted, and Prepare then checks there is space for one
    // file to be made again.
    if (profile->status == PROFILE_CORRUPTED && fileSystem->FileExists(fileName)) {
        replaced = fileSystem->DeleteFile(fileName) &&
                   fileSystem->Prepare(1, static_cast<int>(PROFILE_SIZE), blocksNeeded);
    }
    if (replaced) {
        ResetProfile();
        replaced = SaveProfile(profileIndex);
    }
    if (!replaced) {
        // This overrides the write error that a failed SaveProfile recorded.
        status = STATUS_DELETE_ERROR;
    }
    return replaced;
}

void SaveGameManager::ResetProfile() {
    Profile* const profile = Profile::Instance();
    profile->Reset();
    // The reset profile is marked unused, so MarkSound after saving records it as PROFILE_UNUSED
    // with an empty name.
    profile->SetInUse(false);
}

void SaveGameManager::MarkSound(ProfileData& profile) {
    const Profile* const live = Profile::Instance();
    profile.status = live->IsInUse() ? PROFILE_OK : PROFILE_UNUSED;
    profile.name = live->IsInUse() ? live->GetProfileName().c_str() : "";
}

void SaveGameManager::MarkCorrupted(ProfileData& profile, Status failure) {
    profile.status = PROFILE_CORRUPTED;
    profile.name = "";
    status = failure;
}

SaveGameManager::ProfileStatus SaveGameManager::GetProfileStatus(int profileIndex) {
    ProfileData* const profile = FindProfile(profileIndex);
    if (profile == nullptr) {
        return PROFILE_CORRUPTED;
    }
    if (status != STATUS_OK) {
        // A pending failure overwrites the stored profile status, so it still reads as unused
        // after the status is cleared.
        profile->status = PROFILE_UNUSED;
    }
    return profile->status;
}

const String* SaveGameManager::GetProfileName(int profileIndex) const {
    // Unlike FindProfile, this does not need the file system, only the list, which Exit empties.
    if (profileIndex < 0 || profileIndex >= static_cast<int>(profiles.size())) {
        return nullptr;
    }
    return &profiles[static_cast<std::size_t>(profileIndex)].name;
}

SaveGameManager::Status SaveGameManager::GetErrorTextIDs(int& title, int& message, int& blocks) const {
    title = ERROR_TITLE_TEXT_ID;
    // Any status outside the range gets the message of STATUS_FILESYSTEM_CORRUPTED, so a status of
    // 3 gives text 35.
    message = status >= STATUS_NOT_ENOUGH_SPACE && status <= STATUS_DELETE_ERROR
                  ? ERROR_MESSAGE_TEXT_ID + status
                  : ERROR_MESSAGE_TEXT_ID + STATUS_FILESYSTEM_CORRUPTED;
    // Rounds up to whole user blocks, so 17 storage blocks give (17 + 7) / 8 = 3.
    blocks = (blocksNeeded + BLOCKS_PER_USER_BLOCK - 1) / BLOCKS_PER_USER_BLOCK;
    return status;
}
