/*
 * Sends the collision library's error and warning texts to the game's log.
 */
#include "Game/Physics/PhysicsDebugDisplay.h"

#include "Library/Debug/Debug.h"

void PhysicsDebugDisplay::reportErrorWarning(const char* warningString) {
    Warning("Physics: %s\n", warningString != nullptr ? warningString : "");
}
