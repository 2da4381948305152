/*
 * Reads or writes the trigger's settings in its own section. The active flag comes first, then the
 * Area's settings, then the jump and gravity factors and boost points for both the active and the
 * passive launch.
 */
#include "Game/GameElements/JumpTriggerArea.h"

#include "Library/Serialization/Serializer.h"

void JumpTriggerArea::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    serializer->Update("isActive", &isActive);
    Area::Serialize(serializer, name);
    serializer->Update("jump factor", &jumpFactor);
    serializer->Update("GravityFactor", &gravityFactor);
    serializer->Update("Passive jump factor", &passiveJumpFactor);
    serializer->Update("Passive GravityFactor", &passiveGravityFactor);
    serializer->Update("Passive JumpThreshold", &passiveJumpThreshold);
    serializer->Update("Boost Points", &boostPoints);
    serializer->Update("Passive Boost Points", &passiveBoostPoints);
    serializer->SectionEnd();
}
