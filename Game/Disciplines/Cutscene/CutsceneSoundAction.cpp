/*
 * Owns one sound-effect voice for a cutscene action. Reading the serialized sound name creates the
 * voice from the sound engine, Start plays it, and the destructor hands it back. ReleaseVoice is
 * the one place the voice goes back to the engine and is nulled, so a re-read followed by
 * destruction releases each voice only once.
 */
#include "Game/Disciplines/Cutscene/CutsceneSoundAction.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/Voice.h"

CutsceneSoundAction::~CutsceneSoundAction() {
    ReleaseVoice();
}

void CutsceneSoundAction::ReleaseVoice() {
    if (voice != nullptr) {
        SoundEngine::Instance()->ReleaseSfx(voice);
        voice = nullptr;
    }
}

void CutsceneSoundAction::Start() {
    CutsceneAction::Start();
    if (voice != nullptr) {
        voice->Play();
    }
}

void CutsceneSoundAction::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("CutsceneSoundAction", name);
    CutsceneAction::Serialize(serializer, name);
    serializer->Update("SoundName", soundName);
    serializer->SectionEnd();
    // Only a read rebuilds the voice, and the previous voice is released first; an empty name
    // leaves no voice, so Start then plays nothing.
    if (serializer->IsReading()) {
        ReleaseVoice();
        if (!soundName.IsEmpty()) {
            voice = SoundEngine::Instance()->CreateSfx(soundName.c_str());
        }
    }
}
