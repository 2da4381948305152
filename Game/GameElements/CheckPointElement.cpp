/*
 * Tells the discipline, through ElementHooks, when its player moves into the checkpoint's box, and
 * reads and writes the box and both times.
 */
#include "Game/GameElements/CheckPointElement.h"

#include "Library/GameElements/ElementHooks.h"
#include "Library/Serialization/Serializer.h"

void CheckPointElement::Update(float) {
    const ElementHooks* const hooks = ElementHooks::Instance();
    Vector3 player;
    if (!hooks->DisciplinePlayer(player)) {
        return;
    }
    if (!IsInside(player)) {
        previousIsInside = false;
        return;
    }
    // Only the first frame inside reports; staying inside reports nothing more, while leaving and
    // coming back reports again.
    if (!previousIsInside) {
        hooks->CheckpointPassed(goodTime, badTime);
    }
    previousIsInside = true;
}

void CheckPointElement::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    Area::Serialize(serializer, name);
    serializer->Update("Good Time", &goodTime);
    serializer->Update("Bad Time", &badTime);
    serializer->SectionEnd();
}
