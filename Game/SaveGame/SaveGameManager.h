#pragma once
#include "Game/SaveGame/SaveGameStatus.h"
#include "Library/Threads/CriticalSection.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <memory>
#include <vector>

class SaveGameFileSystem;

// Keeps the profile on the console's internal storage: one file of exactly
// SaveGame::BUFFER_LENGTH bytes in the game's home directory, with the save banner the
// console's data management shows. It prepares the profile when the main menu is entered
// (making the file and the banner when they are missing), saves it after every change,
// reloads and replaces it, and reports failures as a status with the texts of the error
// popups.
//
// It also counts the storage operations in progress: the entry point, the reset and
// power-off handling and the loading screen's own thread wait while one runs, so the counter
// is read and changed only under the manager's lock. Everything else runs on the main thread.
class SaveGameManager : public Singleton<SaveGameManager> {
public:
    using Status = SaveGameStatus;

    enum ProfileStatus : int {
        PROFILE_OK = 0,
        PROFILE_UNUSED = 1,
        // Damaged, unreadable or not yet made: the main menu offers to replace it.
        PROFILE_CORRUPTED = 2,
    };

    static constexpr unsigned int PROFILE_SIZE = 66560;
    static constexpr int PROFILE_COUNT = 1;
    static constexpr const char* PROFILE_FILE_NAMES[] = {"pf_bt1_1.sav", "pf_bt1_2.sav", "pf_bt1_3.sav"};

    // Texts of the save banner and of the error popups.
    static constexpr int GAME_TITLE_TEXT_ID = 20;
    static constexpr int GAME_COMMENT_TEXT_ID = 21;
    static constexpr int ERROR_TITLE_TEXT_ID = 40;
    // The message of status s (1 to 6) is this plus s.
    static constexpr int ERROR_MESSAGE_TEXT_ID = 32;
    // The console counts free space in user blocks of this many storage blocks.
    static constexpr int BLOCKS_PER_USER_BLOCK = 8;

    ~SaveGameManager() override;

    // The file system and one corrupted (not yet read) profile with its buffer; no failure
    // pending, nothing asked for, not saving.
    void Init();
    // Frees the file system, the profile buffers and the list.
    void Exit();

    // Whether a storage operation is in progress (read under the manager's lock).
    bool IsSaving();
    // Brackets one storage operation; they nest.
    void BeginSaving();
    void EndSaving();

    // Reads the profile, or makes it with the banner when missing (after checking the space).
    // False when it could not: see GetStatus. A profile that exists but cannot be read leaves
    // the status clear and shows only in its profile status.
    bool PrepareProfiles();
    // Writes the profile into its buffer and the buffer to its file.
    bool SaveProfile(int profileIndex);
    // Reads the file into the buffer and the buffer into the profile; a damaged file changes
    // nothing of the profile.
    bool LoadProfile(int profileIndex);
    // Replaces the profile by a reset one, deleting a corrupted file first.
    bool DeleteProfile(int profileIndex);

    Status GetStatus() const { return status; }
    // The profile's status; a pending failure of the last operation makes it unused first.
    ProfileStatus GetProfileStatus(int profileIndex);
    // The profile's name while it is in use, else empty.
    const String* GetProfileName(int profileIndex) const;
    // Texts of the error popup for the current status, and the user blocks to free for it.
    Status GetErrorTextIDs(int& title, int& message, int& blocks) const;
    int GetBlocksNeeded() const { return blocksNeeded; }

    bool IsInitialized() const { return isInitialized; }
    unsigned int GetProfileCount() const { return static_cast<unsigned int>(profiles.size()); }

    // Set while the save-game storage reports an error; the program then updates only the
    // menus.
    bool fileSystemError = false;

private:
    friend class Singleton<SaveGameManager>;
    SaveGameManager();

    struct ProfileData {
        ProfileStatus status = PROFILE_CORRUPTED;
        String name;
        // The last image read or written.
        std::unique_ptr<unsigned char[]> buffer;
    };

    // Counts one storage operation for as long as it lives.
    class SavingScope {
    public:
        explicit SavingScope(SaveGameManager& manager) : manager(manager) { manager.BeginSaving(); }
        ~SavingScope() { manager.EndSaving(); }
        SavingScope(const SavingScope&) = delete;
        SavingScope& operator=(const SavingScope&) = delete;

    private:
        SaveGameManager& manager;
    };

    ProfileData* FindProfile(int profileIndex);
    // Writes the file of the profile's buffer whole; false when any step failed.
    bool WriteProfileFile(int profileIndex);
    // Reads the profile's file whole into its buffer; false unless it is exactly the size.
    bool ReadProfileFile(int profileIndex);
    // Ok or unused by the profile's in-use flag, with its name while in use.
    void MarkSound(ProfileData& profile);
    void MarkCorrupted(ProfileData& profile, Status failure);
    // The profile singleton reset to a new, unused one.
    static void ResetProfile();

    CriticalSection lock;
    bool isInitialized = false;
    Status status = STATUS_OK;
    int blocksNeeded = 0;
    std::vector<ProfileData> profiles;
    String gameTitle;
    String gameComment;
    int isSaving = 0;
    std::unique_ptr<SaveGameFileSystem> fileSystem;
};
