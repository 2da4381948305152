#pragma once
#include "Game/Disciplines/Highscore/HighscoreTable.h"
#include "Game/Disciplines/Profile/ProfileRecord.h"
#include "Library/Base/Object.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <vector>

class SaveGame;

// Everything the game keeps between sessions: an in-use flag, the format version and a name;
// two highscore tables for every event; and, kept by their owners, the character slots and
// the sound volumes. The profile owns the tables and the order in which all of it is saved
// (see ProfileRecord).
//
// Created on first use, by the save manager when it prepares the profiles; it creates the
// persistent cast "Profile" from its settings file and joins it, with the save file's settings.
class Profile : public Singleton<Profile>, public Object {
public:
    static constexpr const char* CAST_NAME = "Profile";
    static constexpr const char* SETTINGS_FILE = "<CP>\\Settings\\profile.txt";
    static constexpr const char* MEMBER_NAME = "Profile";
    // The name a reset profile carries until the player's profile is in use.
    static constexpr const char* DEFAULT_NAME = "Player";

    ~Profile() override;

    // The profile takes nothing from its settings file.
    void Serialize(Serializer* serializer, const char* section) override;

    // A new profile: not in use, the default name, the format version, every table empty,
    // the settings reloaded, the character slots and the sound volumes of a new profile.
    void Reset();

    // Table 2 x event, plus one for the balance board; null for an event outside the table.
    HighscoreTable* GetHighscoreTable(int event, bool balanceBoard);

    // Writes the whole profile into buffer through save (BeginWrite to EndWrite); false when
    // it did not fit, and then the buffer must not be stored.
    bool Save(SaveGame& save, unsigned char* buffer, int length);
    // Reads the whole profile from buffer (BeginRead to EndRead) into a record of its own and
    // takes it over only when the read ended without error; on failure nothing changes.
    bool Load(SaveGame& save, unsigned char* buffer, int length);

    bool IsInUse() const { return isInUse; }
    void SetInUse(bool inUse) { isInUse = inUse; }
    const String& GetProfileName() const { return profileName; }
    void SetProfileName(const char* name) { profileName = name; }
    int GetVersion() const { return version; }
    int GetEventCount() const { return eventCount; }
    int GetHighscoreTableCount() const { return highscoreTableCount; }

private:
    friend class Singleton<Profile>;
    Profile();

    // The live profile, slots and volumes as one record.
    ProfileRecord Capture() const;
    // Takes a loaded record over into the profile, the slots and the volumes.
    void Commit(ProfileRecord& record);
    void ReloadSettings();

    int eventCount;
    bool isInUse = false;
    int version = ProfileRecord::VERSION;
    String profileName;
    std::vector<HighscoreTable> highscoreTables;
    int highscoreTableCount;
};
