/*
 * Serialises only the base element's settings, inside a section titled SECTION_NAME.
 */
#include "Game/GameElements/PositionElement.h"

#include "Library/Serialization/Serializer.h"

void PositionElement::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(SECTION_NAME, name);
    GameElement::Serialize(serializer, name);
    serializer->SectionEnd();
}
