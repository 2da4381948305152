/*
 * Chooses which finish animation a named cutscene character plays. Start looks the character up
 * through the owning cutscene before the model-action base starts. GetAnimationName answers the
 * well-done or the poorly-done name, based on the cutscene's "Mood" string. Serialize reads or
 * writes the character name and both animation names inside its own section.
 */
#include "Game/Disciplines/Cutscene/CutsceneMoodAction.h"
#include "Game/Disciplines/BaseCharacter.h"
#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Library/Serialization/Serializer.h"

void CutsceneMoodAction::Start() {
    // With no cutscene, or when the object found is not a BaseCharacter, gameElement is null; it
    // is set before the base Start runs.
    gameElement = cutscene != nullptr ? dynamic_cast<BaseCharacter*>(cutscene->GetObject(characterName)) : nullptr;
    CutsceneModelActionBase::Start();
}

String CutsceneMoodAction::GetAnimationName() const {
    // The comparison ignores case, so "welldone" also counts as well done; no cutscene or no
    // "Mood" string falls to the poorly-done animation.
    const bool wellDone = cutscene != nullptr && cutscene->ContainsString(MOOD) &&
                          cutscene->GetString(MOOD).CompareNoCase(WELL_DONE) == 0;
    return wellDone ? doneWell : donePoorly;
}

void CutsceneMoodAction::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("CutsceneMoodAction", name);
    CutsceneAction::Serialize(serializer, name);
    serializer->Hint("combobox [CurrentPlayer][Sweeper1][Sweeper2]", "");
    serializer->Update("characterName", characterName);
    serializer->Update("DoneWell", doneWell);
    serializer->Update("DonePoorly", donePoorly);
    // The base's fields follow this class's three fields inside the same section, so reading and
    // writing must keep this order.
    SerializeBase(serializer);
    serializer->SectionEnd();
}
