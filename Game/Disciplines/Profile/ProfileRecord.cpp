#include "Game/Disciplines/Profile/ProfileRecord.h"

#include "Game/SaveGame/SaveGame.h"
#include "Library/Debug/Debug.h"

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
}
