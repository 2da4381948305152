/*
 * Reads a prop action's settings. When both the prop name and the cast are set, it takes the actor
 * from that cast's member of the name; the actor is null if the cast, the member or the
 * game-element cast is missing.
 */
#include "Game/Disciplines/Cutscene/CutsceneModelAction.h"
#include "Library/GameElements/GameElement.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Serialization/Serializer.h"

void CutsceneModelAction::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("CutsceneModelAction", name);
    CutsceneAction::Serialize(serializer, name);
    serializer->Update("PropName", propName);
    serializer->Update("PropCast", propCast);
    SerializeBase(serializer);
    serializer->SectionEnd();
    // Writing, or an empty name or cast, leaves the actor as it was.
    if (!serializer->IsReading() || propName.IsEmpty() || propCast.IsEmpty()) {
        return;
    }
    Cast* const cast = CastManager::Instance()->FindCast(propCast);
    CastMember* const member = cast != nullptr ? cast->FindMember(propName.c_str(), 0) : nullptr;
    gameElement = member != nullptr ? dynamic_cast<GameElement*>(member->object) : nullptr;
}
