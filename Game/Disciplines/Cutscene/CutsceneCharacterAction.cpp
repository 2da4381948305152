/*
 * Plays an animation on an actor named in the cutscene's object registry. The actor is looked up
 * again at each start, then the base class places and animates it.
 */
#include "Game/Disciplines/Cutscene/CutsceneCharacterAction.h"
#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Library/GameElements/GameElement.h"
#include "Library/Serialization/Serializer.h"

void CutsceneCharacterAction::Start() {
    // The lookup must come before the base Start, which stops early when gameElement is null, as
    // it is for an unknown name or an object that is not a game element.
    gameElement = cutscene != nullptr ? dynamic_cast<GameElement*>(cutscene->GetObject(characterName)) : nullptr;
    CutsceneModelActionBase::Start();
}

void CutsceneCharacterAction::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("CutsceneCharacterAction", name);
    CutsceneAction::Serialize(serializer, name);
    serializer->Hint("combobox [CurrentPlayer][Sweeper1][Sweeper2][First][Second][Third][Forth]", "");
    serializer->Update("characterName", characterName);
    serializer->Update("AnimationName", animationName);
    SerializeBase(serializer);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        gameElement = nullptr;
    }
}
