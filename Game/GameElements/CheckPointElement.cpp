#include "Game/GameElements/CheckPointElement.h"

#include "Game/Disciplines/DisciplineState.h"
#include "Library/Serialization/Serializer.h"

void CheckPointElement::Update(float) {
    DisciplineState* const discipline = DisciplineState::singleInstance;
    if (discipline == nullptr) {
        return;
    }
    if (!IsInside(discipline->playerPosition)) {
        previousIsInside = false;
        return;
    }
    if (!previousIsInside) {
        discipline->TriggerCheckpoint(goodTime, badTime);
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
