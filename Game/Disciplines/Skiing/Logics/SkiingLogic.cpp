/*
 * Makes the plain skier rider for the skiing races; the caller owns it.
 */
#include "Game/Disciplines/Skiing/Logics/SkiingLogic.h"

#include "Game/Disciplines/Skiing/Characters/SkiingCharacter.h"

SkiingBaseCharacter* SkiingLogic::CreateCharacter() {
    return new SkiingCharacter();
}
