#pragma once
#include "Game/Disciplines/Highscore/HighscoreTable.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Library/Util/String.h"

#include <vector>

class SaveGame;

// Everything the profile file holds, as one value, in the order of the file:
//
//   "General"     bool in use; int version; String profile name
//   "Highscores"  per table (event e with remotes at 2e, with the balance board at 2e + 1)
//                 its ten lines: String name, float score, int character
//   "Characters"  per slot: bool used; the look; the career
//   "Audio"       float effects, music and voice-over volumes
//
// A load fills a record of its own and hands it on only when the whole read succeeded, so a
// damaged file never leaves a half-loaded profile live.
struct ProfileRecord {
    // The only format version there is.
    static constexpr int VERSION = 0x10004;
    explicit ProfileRecord(int highscoreTableCount);

    // The four sections in file order. A version read other than VERSION is reported and
    // reset to it (the same for the values the tables and looks check as they read), and the
    // pass is told that a value was replaced.
    void ProcessLoadSave(SaveGame& save);

    bool isInUse = false;
    int version = VERSION;
    String profileName;
    std::vector<HighscoreTable> highscoreTables;
    CharacterManager::Slots characters;
    float sfxVolume = 0.0f;
    float musicVolume = 0.0f;
    float voiceOverVolume = 0.0f;

private:
    void ProcessGeneral(SaveGame& save);
    void ProcessHighscores(SaveGame& save);
    void ProcessCharacters(SaveGame& save);
    void ProcessAudio(SaveGame& save);
    // A read volume outside 0..1 (or not a number) is reported and replaced by the fallback.
    static void KeepVolumeInRange(SaveGame& save, const char* group, float& volume, float fallback);
};
