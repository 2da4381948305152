/*
 * An action that is over as soon as it starts; it serializes only its start time, inside its own
 * section.
 */
#include "Game/Disciplines/Cutscene/CutsceneEndAction.h"
#include "Library/Serialization/Serializer.h"

void CutsceneEndAction::Start() {
    CutsceneAction::Start();
    ended = true;
}

void CutsceneEndAction::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("CutsceneEndAction", name);
    CutsceneAction::Serialize(serializer, name);
    serializer->SectionEnd();
}
