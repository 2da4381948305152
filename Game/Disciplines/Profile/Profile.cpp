/*
 * Links the profile singleton to its save data. Save captures the profile's fields, the
 * CharacterManager slots and the SoundEngine volumes into one ProfileRecord and writes it. Load
 * reads into a fresh record and commits it only when the read succeeded. The constructor joins the
 * persistent cast and then resets. The two highscore tables of an event sit at 2 × event and 2 ×
 * event + 1.
 */
#include "Game/Disciplines/Profile/Profile.h"

#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/SaveGame/SaveGame.h"
#include "Game/SaveGame/SaveGameSettings.h"
#include "Library/Main/CastManager.h"
#include "Library/Sound/SoundEngine.h"

// The file's layout depends on the number of events: it is the table's fixed size, whatever
// has been built of the table when the profile is made.
Profile::Profile()
    : eventCount(static_cast<int>(EventLogic::EVENT_COUNT)),
      highscoreTables(EventLogic::EVENT_COUNT * 2),
      highscoreTableCount(eventCount * 2) {
    Cast* const cast =
        CastManager::Instance()->CreateCast(CAST_NAME, SETTINGS_FILE, Cast::GROUP_PERSISTENT);
    if (cast != nullptr) {
        cast->AddMember(this, MEMBER_NAME, false, false);
        cast->AddMember(SaveGameSettings::Instance(), SaveGameSettings::MEMBER_NAME, false, false);
    }
    // Reset runs after the cast is made, so that ReloadSettings can find it.
    Reset();
}

Profile::~Profile() = default;

void Profile::Serialize(Serializer*, const char*) {}

void Profile::Reset() {
    isInUse = false;
    profileName = DEFAULT_NAME;
    version = ProfileRecord::VERSION;
    for (HighscoreTable& table : highscoreTables) {
        table.ResetHighscoreEntries();
    }
    // The settings are reloaded before the character and sound resets.
    ReloadSettings();
    CharacterManager::Instance()->ResetCharacterManager();
    SoundEngine::Instance()->ResetSoundEngine();
}

void Profile::ReloadSettings() {
    CastManager* const casts = CastManager::Instance();
    if (Cast* cast = casts->FindCast(CAST_NAME)) {
        casts->LoadSettings(cast, SETTINGS_FILE);
    }
}

HighscoreTable* Profile::GetHighscoreTable(int event, bool balanceBoard) {
    if (event < 0 || event >= eventCount) {
        return nullptr;
    }
    // Event 3 gives index 6, or 7 with the balance board; the eventCount check keeps the index
    // below the vector's 2 × eventCount tables.
    return &highscoreTables[static_cast<std::size_t>(event * 2 + (balanceBoard ? 1 : 0))];
}

bool Profile::Save(SaveGame& save, unsigned char* buffer, int length) {
    ProfileRecord record = Capture();
    save.BeginWrite(buffer, length);
    record.ProcessLoadSave(save);
    save.EndWrite();
    // The result comes only from WasError after EndWrite.
    return !save.WasError();
}

bool Profile::Load(SaveGame& save, unsigned char* buffer, int length) {
    // The record is sized to highscoreTableCount so the read fills that many tables; on error it
    // is dropped and the live profile is left as it was.
    ProfileRecord record(highscoreTableCount);
    save.BeginRead(buffer, length);
    record.ProcessLoadSave(save);
    save.EndRead();
    if (save.WasError()) {
        return false;
    }
    Commit(record);
    return true;
}

ProfileRecord Profile::Capture() const {
    // The record starts with no tables because the whole vector is assigned just below.
    ProfileRecord record(0);
    record.isInUse = isInUse;
    record.version = version;
    record.profileName = profileName;
    record.highscoreTables = highscoreTables;
    record.characters = CharacterManager::Instance()->GetSlots();
    const SoundEngine* const sound = SoundEngine::Instance();
    record.sfxVolume = sound->GetGroupSettings(SoundEngine::SG_SFX).volume;
    record.musicVolume = sound->GetGroupSettings(SoundEngine::SG_MUSIC).volume;
    record.voiceOverVolume = sound->GetGroupSettings(SoundEngine::SG_VOICE_OVERS).volume;
    return record;
}

void Profile::Commit(ProfileRecord& record) {
    isInUse = record.isInUse;
    version = record.version;
    profileName = record.profileName;
    // Swapping moves the loaded tables in without copying them; the record keeps the old ones
    // until it is dropped.
    highscoreTables.swap(record.highscoreTables);
    CharacterManager* const characters = CharacterManager::Instance();
    // Pending ceremonies are not saved: a load leaves them as they were.
    for (std::size_t slot = 0; slot < record.characters.size(); ++slot) {
        const Career& live = characters->GetSlots()[slot].career;
        Career& loaded = record.characters[slot].career;
        for (unsigned int stage = 0; stage < Career::STAGE_COUNT; ++stage) {
            // Copied into the loaded career before SetSlots, so the live flag survives the
            // replacement.
            loaded.GetStageProgress(stage).showCeremony = live.GetStageProgress(stage).showCeremony;
        }
    }
    characters->SetSlots(record.characters);
    SoundEngine::Instance()->ApplySavedVolumes(record.sfxVolume, record.musicVolume,
                                               record.voiceOverVolume);
}
