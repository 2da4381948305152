/*
 * Reads or writes the profile through one SaveGame pass: each Process step hands the same fields
 * to the save in both directions, so the order of the calls, and of the Update calls inside them,
 * is the layout of the file. The four sections always run as General, Highscores, Characters,
 * Audio. Checks run only when reading, after a section has ended: a value out of place is logged,
 * replaced and reported to the save through NoteReplacedValue.
 */
#include "Game/Disciplines/Profile/ProfileRecord.h"

#include "Game/SaveGame/SaveGame.h"
#include "Library/Debug/Debug.h"
#include "Library/Sound/SoundEngine.h"

ProfileRecord::ProfileRecord(int highscoreTableCount)
    : highscoreTables(static_cast<std::size_t>(highscoreTableCount > 0 ? highscoreTableCount : 0)) {}

void ProfileRecord::ProcessLoadSave(SaveGame& save) {
    ProcessGeneral(save);
    ProcessHighscores(save);
    ProcessCharacters(save);
    ProcessAudio(save);
}

void ProfileRecord::ProcessGeneral(SaveGame& save) {
    save.BeginSection("General");
    save.Update(&isInUse);
    save.Update(&version);
    save.Update(&profileName);
    save.EndSection();
    if (save.IsReading() && version != VERSION) {
        Warning("Profile: version 0x%X of the save file is unknown; read as 0x%X\n",
                static_cast<unsigned int>(version), static_cast<unsigned int>(VERSION));
        version = VERSION;
        save.NoteReplacedValue();
    }
}

void ProfileRecord::ProcessHighscores(SaveGame& save) {
    save.BeginSection("Highscores");
    for (HighscoreTable& table : highscoreTables) {
        table.ProcessLoadSave(save);
    }
    save.EndSection();
}

void ProfileRecord::ProcessCharacters(SaveGame& save) {
    save.BeginSection("Characters");
    CharacterManager::ProcessLoadSave(save, characters);
    save.EndSection();
}

void ProfileRecord::ProcessAudio(SaveGame& save) {
    save.BeginSection("Audio");
    save.Update(&sfxVolume);
    save.Update(&musicVolume);
    save.Update(&voiceOverVolume);
    save.EndSection();
    if (save.IsReading()) {
        KeepVolumeInRange(save, "effects", sfxVolume, SoundEngine::NEW_PROFILE_VOLUME);
        KeepVolumeInRange(save, "music", musicVolume, SoundEngine::START_MUSIC_VOLUME);
        KeepVolumeInRange(save, "voice-over", voiceOverVolume, SoundEngine::NEW_PROFILE_VOLUME);
    }
}

// A file whose checksum holds can still carry a value no options screen sets: a volume beyond
// full or not a number would reach every voice of its group.
void ProfileRecord::KeepVolumeInRange(SaveGame& save, const char* group, float& volume, float fallback) {
    // The range test is negated so that NaN, which fails both comparisons, is replaced as well:
    // 1.5 or -0.1 take the fallback, while 0 and 1 pass.
    if (!(volume >= 0.0f && volume <= 1.0f)) {
        Warning("Profile: the saved %s volume %g is out of range; %g is used\n", group, static_cast<double>(volume),
                static_cast<double>(fallback));
        volume = fallback;
        save.NoteReplacedValue();
    }
}
