/*
 * Reads and writes the respawn offset, then the area's own fields, inside one CrashTriggerArea
 * section.
 */
#include "Game/GameElements/CrashTriggerArea.h"

#include "Library/Serialization/Serializer.h"

void CrashTriggerArea::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    serializer->Update("respawnSplineOffset", &respawnSplineOffset);
    Area::Serialize(serializer, name);
    serializer->SectionEnd();
}
